#pragma once
// A daily entry for task 0003 of the demo work order 0010-00000001-X of
// CMP-001, as the form's boxes hand it to the save (header-only: only the
// programs that link the daily entry include it).
#include "worklog/GrabacionDiarios.h"

namespace qz::test {

inline EntradaDiario EntradaDePrueba(const QString& idDiario = QStringLiteral("9501"),
                                     const QString& horas = QStringLiteral("470")) {
    EntradaDiario d;
    auto caja = [](int i, const char* campo, const QString& texto) {
        return CajaDiario{i, QString(), QString::fromLatin1(campo), texto};
    };
    d.IdDiario = caja(0, "IDDiario", idDiario);
    d.Fecha = caja(1, "FECHA", QStringLiteral("14/06/2024"));
    d.Sucursal = caja(2, "SUCURSAL", QStringLiteral("0010"));
    d.Numero = caja(3, "NUMERO", QStringLiteral("00000001"));
    d.Letra = caja(4, "LETRA", QStringLiteral("X"));
    d.Cuenta = caja(5, "CUENTA", QStringLiteral("000001"));
    d.Matricula = caja(6, "MATRICULA", QStringLiteral("INT-0457"));
    d.IdTecnico = caja(7, "IDTecnico", QStringLiteral("0001"));
    d.IdComplemento = caja(8, "IDCOMPLEMENTO", QStringLiteral("0"));
    d.IdTarea = caja(9, "IdTarea", QStringLiteral("0003"));
    d.Descripcion = caja(10, "Descripcion", QStringLiteral("Prueba"));
    d.TiempoEstimado = caja(11, "TiempoEstimado", QStringLiteral("01:30"));
    d.FechaRealFin = caja(13, "FechaRealFin", QStringLiteral("14/06/2024"));
    d.Hs = caja(19, "Hs", horas);
    d.Km = caja(18, "km", QStringLiteral("0"));
    return d;
}

}  // namespace qz::test
