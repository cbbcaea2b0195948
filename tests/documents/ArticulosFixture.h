#pragma once
// A program database on a SQLite file whose connection notes every statement
// the engine receives, with helpers that store articles and price-list rows.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "common/EntornoPrevio.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "documents/BuscaArticulo.h"
#include "documents/ProgramasSuite.h"
#include "platform/data/SqliteBackend.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"
#include "startup/BaseEmbebida.h"
#include "startup/ErrorLog.h"

namespace qz::test {

// The arguments of one lookup, with the values a caller starts from; each
// test changes what it needs. The description and quantity start with values
// the lookup must leave alone when it does not set them.
struct Busqueda {
    QString codigo;
    ado::RecordsetPtr rs;
    bool soloLectura = true;
    bool barraPrimero = false;
    QString descripcion = QStringLiteral("sin tocar");
    QString cuenta, unidad = QStringLiteral("previa"), lista;
    double cantidad = 99, precio = 12.5;
    QString lote = QStringLiteral("L0"), tc;
    std::int16_t modo = 1;

    bool Corre() {
        return BuscaArticulo(codigo, rs, soloLectura, barraPrimero, descripcion, cuenta, unidad, lista,
                             cantidad, precio, lote, tc, modo);
    }
};

class BuscaArticuloTest : public ::testing::Test {
protected:
    BuscaArticuloTest() : anotadas_(std::make_shared<QStringList>()) {
        qputenv("TEMP", carpeta_.Path().toLocal8Bit());
        auto conn = std::make_shared<ado::Connection>(
            std::make_unique<ado::SqliteBackend>(carpeta_.File(QStringLiteral("TEST.db"))));
        PreparaBaseEmbebida(*conn, false);
        conn->SetStatementTrace([anotadas = anotadas_](const QString& sql) { anotadas->append(sql); });
        gConexion().Desconectar();
        gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("TEST"));
        anotadas_->clear();
    }
    ~BuscaArticuloTest() override {
        gConexion().Desconectar();
        gProgramasSuite() = programas_;
        gAsignacionAutomaticaDeLoteING = lotes_;
        gRazonSocialPorUneg = razonSocial_;
        gUNegocio = unidad_;
    }

    // The statements sent since the last call, as the program wrote them.
    QStringList Enviadas() {
        QStringList s = *anotadas_;
        anotadas_->clear();
        return s;
    }
    static void Ejecuta(const QString& sql) { gConexion().EjecutarSQL(sql); }
    static QString Lit(const QString& v) { return TextoSQL(v); }
    // A code as it is stored: a numeric one right-aligned in 25 characters.
    static QString Ancho25(const QString& codigo) { return gUtil().FormatoCodigo(codigo, 25); }

    ScopedDialogs cajas_;
    TempFolder carpeta_;

private:
    EntornoPrevio temp_{"TEMP"};
    std::shared_ptr<QStringList> anotadas_;
    ProgramasSuite programas_ = gProgramasSuite();
    bool lotes_ = gAsignacionAutomaticaDeLoteING, razonSocial_ = gRazonSocialPorUneg;
    QString unidad_ = gUNegocio;
};

}  // namespace qz::test
