#include "InstanciaUnica.h"

#include "Caminhos.h"

using namespace Qt::Literals::StringLiterals;

InstanciaUnica::InstanciaUnica(const QString& pastaPrograma)
    : InstanciaUnica(pastaPrograma, TravasDoSistema(pastaPrograma))
{
}

InstanciaUnica::InstanciaUnica(const QString& pastaPrograma, std::unique_ptr<TravasSistema> travas)
    : travas_(std::move(travas))
{
    // A start that finds the machine's lock held goes no further: its try at the file, however
    // brief, could make the holder's own try at the file fail, and then neither would run.
    if (travas_->tomaDaMaquina() == Tranca::Ocupada)
        return;
    // Where nothing at all can be locked the program starts unguarded: refusing there would
    // refuse every start.
    primeira_ = travas_->tomaDoArquivo(caminhoTrava(pastaPrograma)) != Tranca::Ocupada;
}

InstanciaUnica::~InstanciaUnica() = default;

QString InstanciaUnica::caminhoTrava(const QString& pastaPrograma)
{
    return JuntaCaminho(pastaPrograma, u".pravex.lock"_s);
}
