#pragma once

#include "Servicos.h"

#include <functional>

// A drive letter as the system reports it.
struct DriveWindows {
    QChar letra;    // lower case
    unsigned tipo;  // GetDriveTypeW's answer: DRIVE_REMOVABLE, DRIVE_FIXED, ...
    QString rotulo; // the volume's label, often empty
};

// The drive list of Windows: every drive letter the system has, in order, with its volume's
// label. The drive that holds `pastaInicial` opens there, every other at its root. Letters
// without a root folder are left out.
QList<Unidade> MontaUnidades(const QString& pastaInicial, const QList<DriveWindows>& drives);

// The drives of this machine as GetLogicalDrives and GetDriveTypeW give them. The floppy
// letters are never touched: reading their label would spin the drive or wait for a disk.
QList<DriveWindows> DrivesDoSistema();

// The drives of this machine: a:, c:, d:, e: and on, the start drive c: opening at the home
// folder when that lies on it.
class UnidadesWindows final : public Unidades
{
public:
    using Fonte = std::function<QList<DriveWindows>()>;

    explicit UnidadesWindows(QString pastaInicial = {}, Fonte fonte = DrivesDoSistema);

    QList<Unidade> lista() override;
    std::optional<Falha> verifica(const Unidade& unidade) override;

private:
    QString pastaInicial_;
    Fonte fonte_;
};
