#pragma once
// The fixture most of the daily entry's form tests share: the surroundings, a
// program database with the test's own rows, the statements kept once traced,
// and the form (`f`) once opened.
#include <gtest/gtest.h>

#include <QStringList>

#include "EntornoDiarios.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test {

class PruebaDiarios : public ::testing::Test {
protected:
    explicit PruebaDiarios(const char* datos) { gConexion().EjecutarSQL(QString::fromUtf8(datos)); }

    // From now on every statement sent lands in `sentencias`.
    void Traza() {
        gConexion().Conexion()->SetStatementTrace([this](const QString& s) { sentencias << s; });
    }
    CampoTexto& Campo(const char* dataField) { return f->Campo(dataField); }

    TempFolder carpeta;
    ProgramDb db;
    EntornoDiarios entorno{carpeta.Path()};
    ScopedDialogs dialogos;
    QStringList sentencias;
    frmMVDiarios* f = nullptr;
};

}  // namespace qz::test
