#pragma once

#include <QFileDevice>
#include <QString>

// A failure caught by a routine: the number of the program-wide numbering and its description.
// Handlers show "número - descrição" or choose their message by the number. It is thrown on the
// unexpected-error paths and returned as a value where a routine reports through its result.
struct Falha {
    int numero = 0;
    QString descricao;

    enum : int {
        ArgumentoInvalido = 5,
        Estouro = 6,
        // What the data file reader raises on a file out of its layout.
        TipoIncompativel = 13,
        NomeArquivoInvalido = 52,
        ArquivoNaoEncontrado = 53,
        ModoArquivoInvalido = 54,
        ArquivoJaAberto = 55,
        ErroDispositivo = 57,
        DiscoCheio = 61,
        FimDeArquivo = 62,
        ArquivosDemais = 67,
        DispositivoIndisponivel = 68,
        PermissaoNegada = 70,
        DiscoNaoPronto = 71,
        ErroAcessoCaminho = 75,
        CaminhoNaoEncontrado = 76,
        // The printer: none to print on, or one that refused or broke off the document.
        SemImpressora = 80,
        ErroImpressora = 81,
    };

    // What a failure is where its number does not tell: a file past the register's bound, or
    // UTF-8 text the code page cannot hold. Its description is then what the clerk is told.
    enum class Causa { Numerada, AlemDoMaximo, TextoRecusado };
    Causa causa = Causa::Numerada;

    static Falha numerada(int numero);
    static Falha estouro() { return numerada(Estouro); }

    // Maps the error code a failed call of the operating system left (errno on POSIX systems,
    // GetLastError() on Windows); each system's file of Sistema defines it.
    static Falha doSistema(int codigo);
    // Maps the error a file device reports.
    static Falha deArquivo(const QFileDevice& arquivo);

    bool ehDeArquivo() const { return numero >= 52 && numero <= 76; }
    bool ehDeDispositivo() const
    {
        return numero == ErroDispositivo || numero == DispositivoIndisponivel;
    }

    // "número - descrição", the shape of every unexpected-failure message.
    QString texto() const;

    friend bool operator==(const Falha&, const Falha&) = default;
};

// The description of a numbered failure as the operator reads it.
QString DescricaoFalha(int numero);
