#pragma once

#include <QByteArray>
#include <QString>

// A data file whose report takes two pages: 84 advances on the first, six on the second, an
// accented header.
inline QByteArray RegistroDeDuasPaginas()
{
    QByteArray dados =
        "PREFEITURA MUNICIPAL DE SÃO JOSÉ,2005,FULANO DE TAL,BELTRANO DA SILVA,,,,\r\n";
    for (int i = 1; i <= 90; ++i)
        dados += "P" + QByteArray::number(i) + "," + QByteArray::number(i) +
                 ",339030,12345678909,CICRANO DA SILVA,9.00,01/03,31/03\r\n";
    return QString::fromUtf8(dados).toLatin1();
}
