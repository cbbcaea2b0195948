#pragma once
// A save's session lost at the end of its transaction, on the drivers
// playing SQL Server after the server stored it: with the commit's answer
// (nobody knows whether it was stored), or as the driver is brought back to
// autocommit (told stored). The windows' tests walk each way.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/ControladorEco.h"

namespace qz::test {

struct SesionPerdida {
    const char* nombre;
    const char* commitPerdido;  // the commit's answer lost with the session, with this SQLSTATE
    const char* fallan;         // or the return to autocommit after the commit refused
    const char* texto;          // of the box
    bool grabada;               // told stored
};

inline void PrintTo(const SesionPerdida& s, std::ostream* os) {
    *os << s.nombre;
}

// Both ways, for a test suite's parameters.
inline auto SesionesPerdidas() {
    return ::testing::Values(
        SesionPerdida{"CommitPerdido", "08S01", "", "no se sabe si quedó grabada", false},
        SesionPerdida{"AutocommitRechazado", "", "SQLSetConnectAttr AUTOCOMMIT ON", "La transacción se grabó",
                      true});
}

inline std::string NombreSesion(const ::testing::TestParamInfo<SesionPerdida>& info) {
    return info.param.nombre;
}

// The drivers taking the connection as SQL Server, writing what it stores,
// and losing the session as `s` says.
inline DriversEco DriversSesionPerdida(const SesionPerdida& s) {
    DriversEco drivers;
    drivers.aceptan = true;
    drivers.motor = QStringLiteral("sqlserver");
    drivers.cuenta = true;
    drivers.commitPerdido = QString::fromLatin1(s.commitPerdido);
    drivers.fallan = QString::fromLatin1(s.fallan);
    return drivers;
}

}  // namespace qz::test
