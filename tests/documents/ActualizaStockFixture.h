#pragma once
// The stock posting on a program database: document types with their stock
// sign, an articles grid to fill row by row, and the movement rows a
// collected posting writes, read back from its statements.
#include <QStringList>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "FormularioCpte.h"
#include "NumeracionFixture.h"
#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "documents/MovimientosStock.h"
#include "startup/AjustesGlobales.h"
#include "startup/Globales.h"

namespace qz::test {

// The values of "(v1,v2,...)", split at the commas outside quotes.
inline QStringList ValoresInsert(const QString& lista) {
    QStringList valores;
    QString actual;
    bool enTexto = false;
    for (QChar c : lista) {
        if (c == QLatin1Char('\'')) enTexto = !enTexto;  // a doubled apostrophe toggles twice
        if (c == QLatin1Char(',') && !enTexto) {
            valores << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    valores << actual;
    return valores;
}

// The movement rows of a collected posting, read back from its statements.
struct Registro {
    std::vector<MovimientoStock> movimientos;
    void Lee(const QString& sqlTemp) {
        for (const QString& sentencia : sqlTemp.split(QChar(13))) {
            static const QString kInicio = QStringLiteral("INSERT INTO V_MV_STOCK(");
            if (!sentencia.startsWith(kInicio)) continue;
            const int cierre = sentencia.indexOf(QStringLiteral(") VALUES ("));
            const QStringList columnas = sentencia.mid(kInicio.size(), cierre - kInicio.size()).split(',');
            const int desde = cierre + 10;
            const QStringList valores = ValoresInsert(sentencia.mid(desde, sentencia.size() - desde - 1));
            MovimientoStock m;
            for (int i = 0; i < columnas.size(); ++i) m.campos.push_back({columnas[i], valores.value(i)});
            movimientos.push_back(std::move(m));
        }
    }
};

// A movement's columns by name.
inline std::map<QString, QString> Columnas(const MovimientoStock& m) {
    std::map<QString, QString> c;
    for (const CampoValor& v : m.campos) c[v.Campo] = v.Valor;
    return c;
}

inline QString Pipe(const QStringList& items) {
    return QStringLiteral("|") + items.join(QLatin1Char('|')) + QStringLiteral("|");
}

// The call's arguments, named; each test changes what it needs.
struct Llamada {
    QString TC = QStringLiteral("IR"), SucNroLetra = QStringLiteral("000100000042X"),
            IdComplemento = QStringLiteral("0"), Fecha = QStringLiteral("15/03/2024");
    QString IdDeposito = QStringLiteral("1"), IdDepositoDestino, IdMotivoStock = QStringLiteral("3"),
            TcOrigen, ComprobanteOrigen;
    bool EsTransferencia = false;
    bool GeneraSentenciaSQL = true;
    QString SQLTemp;
    bool HayError = false;
    QString LoteFijo, Aduana, LoteOrigen;
    std::int16_t SignoRemota = 0;
    bool MuestraCartel = false;
    float SecuenciaFija = 0;
    QString Cuenta = QStringLiteral("PorDefault"), IdTecnico = QStringLiteral("Null"), IdVendedor;
};

class ActualizaStockTest : public NumeracionTest {
protected:
    ActualizaStockTest() {
        gUNegocio = QStringLiteral("   1");
        gCaja = QStringLiteral("2");
        grilla->SetCols(colart::kColumnas);
        grilla->SetRows(1);
        for (const char* tipo : {"IR:E", "RM:S", "TR:S", "OP:E", "FCC:E", "RMC:E"}) {
            const QStringList p = QString::fromLatin1(tipo).split(':');
            Exec(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO,TALONARIO,ES) VALUES (%1,1,%2)")
                     .arg(Lit(p[0]), Lit(p[1])));
        }
        Enviadas();
    }
    ~ActualizaStockTest() override {
        gUNegocio = unegocio_;
        gCaja = caja_;
    }

    void Config(const QString& clave, const QString& valor) {
        Exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE,VALOR) VALUES (%1,%2)")
                 .arg(Lit(clave), Lit(valor)));
        Enviadas();
    }
    // A row: code and quantity, flags "0" and the unit UN; `celdas` sets any column.
    int Fila(const QString& codigo, const QString& cantidad, const std::map<int, QString>& celdas = {}) {
        const int r = grilla->Rows();
        grilla->SetRows(r + 1);
        std::map<int, QString> c{{0, codigo},
                                 {1, QStringLiteral("Articulo ") + codigo},
                                 {5, QStringLiteral("UN")},
                                 {7, cantidad},
                                 {19, QStringLiteral("0")},
                                 {20, QStringLiteral("0")},
                                 {46, QStringLiteral("0")},
                                 {61, QStringLiteral("0")}};
        for (const auto& [col, texto] : celdas) c[col] = texto;
        for (const auto& [col, texto] : c) grilla->SetTextMatrix(r, col, texto);
        return r;
    }
    // The posting; in collected mode the movement rows it adds to SQLTemp are recorded.
    void Actualiza() {
        Llamada& l = llamada;
        const qsizetype antes = l.SQLTemp.size();
        cptes->ActualizaStock(grilla, l.TC, l.SucNroLetra, l.IdComplemento, l.Fecha, &l.IdDeposito,
                              &l.IdDepositoDestino, &l.IdMotivoStock, &l.TcOrigen, &l.ComprobanteOrigen,
                              l.EsTransferencia, l.Cuenta, l.GeneraSentenciaSQL, &l.SQLTemp, &l.HayError,
                              l.IdTecnico, &l.LoteFijo, l.Aduana, l.LoteOrigen, l.SignoRemota,
                              l.MuestraCartel, l.IdVendedor, l.SecuenciaFija);
        registro.Lee(l.SQLTemp.mid(antes));
    }
    // A failure that is not the database's, once, as the `vez`-th statement
    // holding `texto` is sent (before it runs); every statement is still recorded.
    void FallaUnaVez(const QString& texto, int vez = 1) {
        gConexion().Conexion()->SetStatementTrace([this, texto, vez, vistas = 0](const QString& sql) mutable {
            enviadas << sql;
            if (sql.contains(texto) && ++vistas == vez) throw std::runtime_error("falla de prueba");
        });
    }
    // One column of every recorded movement.
    QStringList Columna(const QString& nombre) const {
        QStringList valores;
        for (const MovimientoStock& m : registro.movimientos) {
            const auto c = Columnas(m);
            const auto it = c.find(nombre);
            valores << (it == c.end() ? QStringLiteral("(none)") : it->second);
        }
        return valores;
    }

    std::unique_ptr<ClsCmnCptes> cptes = std::make_unique<ClsCmnCptes>();
    std::unique_ptr<FormularioCpte> formulario = std::make_unique<FormularioCpte>();
    FlexGrid* const grilla = formulario->MSFlexGrid2;  // the articles grid
    Registro registro;
    Llamada llamada;

private:
    QString unegocio_ = gUNegocio, caja_ = gCaja;
};

}  // namespace qz::test
