/*
 * Chooses each system service by platform and owns one of each, handing them out together through
 * servicos(). Members are built in declaration order, and several take earlier ones by reference.
 * They must stay declared after what they take, or they would get objects not yet built.
 */
#pragma once

#include "AtividadeQt.h"
#include "DialogoArquivoQt.h"
#include "EncerramentoQt.h"
#include "MensagensQt.h"
#include "VisualizacaoQt.h"

// The drives, the help viewer and the printers are the system's own.
#if defined(Q_OS_WIN)
#include "AjudaWindows.h"
#include "ImpressaoWindows.h"
#include "UnidadesWindows.h"
using AjudaDoSistema = AjudaWindows;
using ImpressaoDoSistema = ImpressaoWindows;
using UnidadesDoSistema = UnidadesWindows;
#else
#include "AjudaPosix.h"
#include "ImpressaoPosix.h"
#include "UnidadesPosix.h"
using AjudaDoSistema = AjudaPosix;
using ImpressaoDoSistema = ImpressaoPosix;
using UnidadesDoSistema = UnidadesPosix;
#endif

// The real services, made together and handed to the windows as one `Servicos&`.
class ServicosQt
{
public:
    ServicosQt() = default;
    // Not copyable, because servicos_ holds references to its sibling members.
    ServicosQt(const ServicosQt&) = delete;
    ServicosQt& operator=(const ServicosQt&) = delete;

    Servicos& servicos() { return servicos_; }

private:
    MensagensQt mensagens_;
    AtividadeQt atividade_;
    UnidadesDoSistema unidades_;
    AjudaDoSistema ajuda_{mensagens_};
    EncerramentoQt encerramento_;
    ImpressaoDoSistema impressao_{atividade_};
    DialogoArquivoQt dialogoArquivo_;
    VisualizacaoQt visualizacao_{mensagens_, dialogoArquivo_};
    // Built last, because it refers to every service above.
    Servicos servicos_{mensagens_,    atividade_, unidades_,     ajuda_,
                       encerramento_, impressao_, visualizacao_, dialogoArquivo_};
};
