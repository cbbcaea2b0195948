/*
 * Each test gets its own program database (the db member) and a clock fixed at kHoy 09:30, which
 * the destructor releases. Pasos turns each PasoPrueba into one MA_PROGRAMACION_MANTENIMIENTO row
 * under a programme code. NuevoEquipo adds one V_MA_MANTENIMIENTOS row whose three next dates and
 * kinds start as kGuardada and "guardado1" to "guardado3". A test stores its steps and equipment,
 * runs the code under test, then reads the row with Lee and checks its slots with EsperaRanura or
 * EsperaGuardada.
 */
#pragma once
// A fresh program database with a fixed "today", and helpers that store a
// maintenance programme and pieces of equipment and read an equipment back.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "common/TempDb.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"

namespace qz::test {

inline const QDate kHoy(2024, 3, 15);
inline const QString kPrograma = QStringLiteral("7");

// Fields left out of a step's initializer are empty.
struct PasoPrueba {
    int secuencia;
    // In the cases, desde and hasta give an hour range, cadaHs and cadaMes a period in hours or
    // months, and alas a mark in running hours. For example, {3,"","","C","","","1000"} is a mark
    // at 1000 hours.
    QString desde{}, hasta{}, mantenimiento{}, cadaHs{}, cadaMes{}, alas{};
    // 0 stores an inactive step.
    int activo = 1;
};

// What the scheduler writes into an equipment record.
struct Equipo {
    QString hsActuales, tipo, ultimaSecuencia;
    QDate ultimo;
    std::array<QDate, 3> proximos;
    std::array<QString, 3> tipos;
};

inline QString LitFecha(const std::optional<QDate>& d) {
    // An absent date becomes the SQL word NULL; a present one is written dd/MM/yyyy and quoted by
    // TextoSQL.
    return d ? TextoSQL(d->toString(QStringLiteral("dd/MM/yyyy"))) : QStringLiteral("NULL");
}

class ProgramaTest : public ::testing::Test {
protected:
    ProgramaTest() { PoneHoy(kHoy); }
    ~ProgramaTest() override { SetClock({}); }

    static void PoneHoy(const QDate& hoy) {
        SetClock([hoy] { return QDateTime(hoy, QTime(9, 30)); });
    }

    static void Pasos(const std::vector<PasoPrueba>& pasos, const QString& programa = kPrograma) {
        // Each step is one INSERT. Condicion, Tabla, Campo, Valor and Descripcion get the same
        // constants for every step, so only the PasoPrueba fields vary between cases.
        for (const auto& p : pasos)
            gConexion().EjecutarSQL(
                QStringLiteral(
                    "INSERT INTO MA_PROGRAMACION_MANTENIMIENTO (Codigo,Secuencia,HsDesde,hsHasta,"
                    "Mantenimiento,CadaHs,CadaMes,Condicion,Tabla,Campo,Valor,Descripcion,Activo,Alas) "
                    "VALUES (%1,%2,%3,%4,%5,%6,%7,0,'T','C','V','Prueba',%8,%9)")
                    .arg(programa)
                    .arg(p.secuencia)
                    .arg(TextoSQL(p.desde), TextoSQL(p.hasta), TextoSQL(p.mantenimiento), TextoSQL(p.cadaHs),
                         TextoSQL(p.cadaMes))
                    .arg(p.activo)
                    .arg(TextoSQL(p.alas)));
    }

    // An equipment whose next-date slots hold a stored value each, so that
    // slots the scheduler does not reach can be told apart.
    static void NuevoEquipo(const QString& codigo, const QString& horas, std::optional<QDate> ultimo,
                            const QString& ultimaSecuencia = QStringLiteral("0"),
                            const QString& programa = kPrograma) {
        // Empty horas or programa become SQL NULL, which lets tests reach the no-hours and
        // no-programme paths. tultmantenimiento starts as 'anterior' so a test can see whether the
        // kind was overwritten, and %6 puts kGuardada into all three date slots.
        gConexion().EjecutarSQL(
            QStringLiteral(
                "INSERT INTO V_MA_MANTENIMIENTOS (Codigo,HsActuales,FhUltimoMantenimiento,UltimaSecuencia,"
                "IdMantenimiento,tultmantenimiento,FHProximoMantenimiento,FHProximoMantenimiento2,"
                "FHProximoMantenimiento3,TProxMantenimiento1,TProxMantenimiento2,TProxMantenimiento3) "
                "VALUES (%1,%2,%3,%4,%5,'anterior',%6,%6,%6,'guardado1','guardado2','guardado3')")
                .arg(TextoSQL(codigo), horas.isEmpty() ? QStringLiteral("NULL") : horas, LitFecha(ultimo),
                     TextoSQL(ultimaSecuencia),
                     programa.isEmpty() ? QStringLiteral("NULL") : TextoSQL(programa), LitFecha(kGuardada)));
    }

    static Equipo Lee(const QString& codigo) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            QStringLiteral("SELECT * FROM V_MA_MANTENIMIENTOS WHERE Codigo=") + TextoSQL(codigo), rs);
        // EXPECT is used rather than ASSERT because gtest's fatal assertions need a void function.
        // On a missing row a default Equipo is returned, and the caller's checks then fail against
        // it.
        EXPECT_FALSE(rs->EOF_()) << codigo.toStdString();
        if (rs->EOF_()) return {};
        auto fecha = [&](const char* c) {
            // A NULL column gives an invalid QDate, which never equals a real date.
            return rs->Fields(QString::fromLatin1(c)).Value().toDateTime().date();
        };
        auto texto = [&](const char* c) { return rs->Fields(QString::fromLatin1(c)).Text(); };
        return {texto("HsActuales"),
                texto("tultmantenimiento"),
                texto("UltimaSecuencia"),
                fecha("FhUltimoMantenimiento"),
                {fecha("FHProximoMantenimiento"), fecha("FHProximoMantenimiento2"),
                 fecha("FHProximoMantenimiento3")},
                {texto("TProxMantenimiento1"), texto("TProxMantenimiento2"), texto("TProxMantenimiento3")}};
    }

    static void EsperaRanura(const Equipo& e, int i, const QDate& fecha, const QString& tipo) {
        EXPECT_EQ(e.proximos[i], fecha) << "slot " << i + 1;
        EXPECT_EQ(e.tipos[i], tipo) << "slot " << i + 1;
    }
    static void EsperaGuardada(const Equipo& e, int i) {
        // Passes only if slot i still holds what NuevoEquipo stored, that is, nothing was written
        // to it.
        EsperaRanura(e, i, kGuardada, QStringLiteral("guardado%1").arg(i + 1));
    }

    // Differs from every date the cases expect, so a kept slot cannot pass for a computed one.
    static inline const QDate kGuardada{2030, 1, 1};
    ProgramDb db;
};

}  // namespace qz::test
