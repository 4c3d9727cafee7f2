// Who may start, from what the system's two locks answered: the machine's first, then the
// file's; a start with nothing lockable at all goes unguarded. The same rule on every system.
#include "ImprimeQt.h"
#include "InstanciaUnica.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Answers as scripted and writes down each try and the moment the locks are let go.
class TravasRoteiro final : public TravasSistema
{
public:
    TravasRoteiro(Tranca maquina, Tranca arquivo, QStringList& diario)
        : maquina_(maquina), arquivo_(arquivo), diario_(diario)
    {
    }
    ~TravasRoteiro() override { diario_.append(u"solta"_s); }
    TravasRoteiro(const TravasRoteiro&) = delete;
    TravasRoteiro& operator=(const TravasRoteiro&) = delete;

    Tranca tomaDaMaquina() override
    {
        diario_.append(u"maquina"_s);
        return maquina_;
    }
    Tranca tomaDoArquivo(const QString& caminho) override
    {
        diario_.append(u"arquivo "_s + caminho);
        return arquivo_;
    }

private:
    Tranca maquina_;
    Tranca arquivo_;
    QStringList& diario_;
};

TEST(InstanciaUnica, AMaquinaDepoisOArquivoENadaTravavelNaoImpede)
{
    using enum Tranca;
    struct Caso {
        const char* nome;
        Tranca maquina;
        Tranca arquivo;
        bool primeira;
        bool tentaArquivo;
    };
    const Caso casos[] = {
        {"ambas tomadas", Tomada, Tomada, true, true},
        {"maquina ocupada: o arquivo nem se tenta", Ocupada, Tomada, false, false},
        {"arquivo ocupado em outra maquina", Tomada, Ocupada, false, true},
        {"so o arquivo se trava", Impossivel, Tomada, true, true},
        {"so a maquina se trava", Tomada, Impossivel, true, true},
        {"so o arquivo, e ocupado", Impossivel, Ocupada, false, true},
        {"nada se trava: comeca sem guarda", Impossivel, Impossivel, true, true},
    };
    const QString pasta = u"/programa"_s;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QStringList diario;
        {
            const InstanciaUnica instancia(
                pasta, std::make_unique<TravasRoteiro>(caso.maquina, caso.arquivo, diario));
            EXPECT_EQ(instancia.primeira(), caso.primeira);
            // The locks are held for as long as the instance lives.
            EXPECT_FALSE(diario.contains(u"solta"_s));
        }
        QStringList esperado{u"maquina"_s};
        if (caso.tentaArquivo)
            esperado.append(u"arquivo "_s + InstanciaUnica::caminhoTrava(pasta));
        esperado.append(u"solta"_s);
        EXPECT_EQ(diario, esperado);
    }
}

} // namespace
