#pragma once

#include "JanelaTeste.h"

// The main window over a register of one advance that another program will hold, and the
// advance the clerk types next.
class ArquivoRetidoNaJanela : public JanelaTeste
{
protected:
    static inline const QByteArray Topo =
        "PREFEITURA MUNICIPAL,2005,FULANO DE TAL,BELTRANO DA SILVA,,,,\r\n";
    static inline const QByteArray Linha1 =
        "0012/2005,345,339030,12345678909,CICRANO DA SILVA,1234.56,01/03,31/03\r\n";
    static inline const QByteArray Linha2 =
        "0013/2005,346,339030,12345678909,CICRANO DA SILVA,10.00,01/04,30/04\r\n";
    static inline const Digitado Segundo{QStringLiteral("0013/2005"),
                                         QStringLiteral("346"),
                                         QStringLiteral("339030"),
                                         QStringLiteral("12345678909"),
                                         QStringLiteral("CICRANO DA SILVA"),
                                         QStringLiteral("10,00"),
                                         QStringLiteral("0104"),
                                         QStringLiteral("3004")};

    void SetUp() override
    {
        JanelaTeste::SetUp();
        pasta.escreve(NomeArquivoExercicio(QStringLiteral("2005")), Topo + Linha1);
        vistas_ = servicos.mensagens.caixas().size();
    }

    // The boxes shown since the start hint.
    QList<CaixaMostrada> caixas() const { return servicos.mensagens.caixas().mid(vistas_); }

    qsizetype vistas_ = 0;
};
