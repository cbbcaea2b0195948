// One table over the stores: each reads and writes on the connection it is
// given, makes its literals (and, where it shapes a statement for its
// dialect, the statement) for that connection, and shows no box. The
// connection given is of another kind than the program's (an Oracle
// provider's, over an embedded file so that its statements run); the
// program's embedded connection holds no rows of the case, and nothing may
// reach it. A pair another caller left pending in the shared field list
// stays as it was.
#include <gtest/gtest.h>

#include <functional>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "common/TextoLegible.h"
#include "documents/ArticulosAlmacen.h"
#include "documents/AsientoStockAlmacen.h"
#include "documents/ComprobantesAlmacen.h"
#include "documents/MovimientosStockAlmacen.h"
#include "documents/TiposComprobanteAlmacen.h"
#include "documents/ast.h"
#include "equipment/EquiposAlmacen.h"
#include "incidents/NovedadesAlmacen.h"
#include "maintenance/EstadoTareas.h"
#include "maintenance/OrdenTrabajoAlmacen.h"
#include "maintenance/ProgramaAlmacen.h"
#include "platform/services/ClsConexion.h"
#include "startup/AccesoLog.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"

namespace qz::test::almacenes_en_su_conexion {
namespace {

// Runs each warehouse store against a second connection and checks where its statements land. Each
// CasoAlmacen row seeds the given database with its `filas` statements, calls the store through
// `usa` and compares the returned text with `respuesta`. When `consulta` is set, it reads that
// value back on the given connection and compares it with `guardado`. The fixture copies the
// program's file into a temporary folder, labels the copy with an Oracle provider and the user
// "ana", and seeds `gCamposValores` with one pair that every case must leave alone. Statement
// traces on both connections record what each one received during the call.
struct CasoAlmacen {
    const char* nombre;
    const char* filas;                         // the given database's rows before, statements apart by ";"
    std::function<QString(ClsConexion&)> usa;  // the store's reads and writes; what they answered
    // Expected return of `usa`; it is empty for cases that only write and are checked through
    // `consulta`.
    const char* respuesta;
    const char* consulta;  // read on the given database afterwards ("": none)
    const char* guardado;  // its first value
    bool sinNolock;        // the store shapes its statement for an Oracle connection
};

// Booleans are turned into "si"/"no" so that every case can answer with plain text.
QString SiNo(bool valor) {
    return valor ? QStringLiteral("si") : QStringLiteral("no");
}

// Estado writes the task state under this id and reads it back under the same id, so both calls
// must use this one value.
const QString kOrden = QStringLiteral("000100000001X");

// The detail holds single quotes, and its case reads DETALLE back by Numero 5, so the statement
// must quote the literal for the given connection; status 0001 is seeded to match CodigoEstado.
QString Novedad(ClsConexion& cn) {
    DatosNovedad d;
    d.Fecha = QStringLiteral("15/03/24");
    d.Hora = QStringLiteral("10:30");
    d.IdTarea = QStringLiteral("0001");
    d.Cuenta = QStringLiteral("000001");
    d.Detalle = QStringLiteral("dijo 'revisar' y se fue");
    d.CodigoEstado = QStringLiteral("0001");
    d.Numero = QStringLiteral("5");
    cn.EjecutarSQL(NovedadesAlmacen(cn).SentenciaNovedad(d, false, QString()));
    return {};
}

// The expected "0002|En curso" pairs the state read back with the text left in `observacion`,
// which matches the seeded description of status 0002; the account O'NEIL is read back from
// V_MV_STATUS.
QString Estado(ClsConexion& cn) {
    double numero = 0;
    QString observacion, fecha = QStringLiteral("15/03/24");
    GrabaEstado(cn, numero, kOrden, QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("O'NEIL"),
                observacion, QStringLiteral("OT"), 1, fecha);
    return ObtieneEstadoTarea(cn, QStringLiteral("OT"), kOrden, QStringLiteral("0001"), 1) +
           QLatin1Char('|') + observacion;
}

// Number 7 is the IDDIARIO its case reads back, and the account carries a quote that must survive.
QString Diario(ClsConexion& cn) {
    DiarioCierre d;
    d.numero = 7;
    d.idComprobante = kOrden;
    d.idComplemento = QStringLiteral("0");
    d.fecha = QStringLiteral("15/03/24");
    d.cuenta = QStringLiteral("O'NEIL");
    d.idTarea = QStringLiteral("0001");
    OrdenTrabajoAlmacen(cn).AgregaDiario(d);
    return {};
}

// From the seeded entry (month 3, entry 41, period 2024, type VTAS) the expected answer is "si|03
// - 000041|VTAS|42": the entry is found, shown as the padded month and entry, its type comes from
// MA_SUBDIARIOSCOMPROBANTES, and the next number for month 3 of 2024 is 41 + 1.
QString Asientos(ClsConexion& cn) {
    QString tc = QStringLiteral("FC"), sucursal = QStringLiteral("0001"), numero = QStringLiteral("00000007"),
            letra = QStringLiteral("A"), asiento, cuenta;
    const bool hay = ast::ObtieneAsientoComprobante(cn, tc, sucursal, numero, letra, asiento, cuenta);
    const QString tipo = ast::ObtieneTipoRegCont(cn, tc);
    const std::int32_t siguiente = ast::ProximoNumeroAsiento(cn, 3, 2024, tipo);
    return SiNo(hay) + QLatin1Char('|') + asiento + QLatin1Char('|') + tipo + QLatin1Char('|') +
           QString::number(siguiente);
}

// The pending delivery notes' query follows the switch stored on the given
// connection, and runs there.
QString RemitosPendientes(ClsConexion& cn) {
    EstadoConsulta e{QStringLiteral("RM"), QString(), true};
    // The statement is built from the given connection's TA_CONFIGURATION rows (UsaRemitoContado
    // SI, EntregaParcialRemito NO), and for that seed the expected first "si" says the text names
    // V_RemitosPendientes.
    const QString sql = TextoConsultaCptes(cn, e, QString());
    ComprobantesAlmacen almacen(cn);
    ado::RecordsetPtr rs;
    almacen.AbreLista(sql, rs);
    // A missing recordset counts as empty, like one at EOF; no delivery notes are seeded, so "si"
    // is expected.
    const bool vacia = !rs || rs->EOF_();
    almacen.CierraLista(rs);
    return SiNo(sql.contains(QLatin1String("V_RemitosPendientes"))) + QLatin1Char('|') + SiNo(vacia);
}

// Only A'1 is seeded, so the answer "4.1.1" shows that the quoted id matched and that A2 adds no
// account.
QString CuentasArticulos(ClsConexion& cn) {
    return AsientoStockAlmacen(cn)
        .CuentasDeArticulos({QStringLiteral("A'1"), QStringLiteral("A2")})
        .join(QLatin1Char(','));
}

// `gUsuario` is saved and put back around the call, so later cases see the same global; the row
// read back is expected to hold ana and the form name in capitals with its quote kept.
QString Acceso(ClsConexion& cn) {
    const QString usuario = gUsuario;
    RegistraAcceso(cn, QStringLiteral("O'Programa"));
    gUsuario = usuario;
    return {};
}

// Seeds write quotes doubled ('O''NEIL') while the stores are given single quotes, so each literal
// must be quoted correctly to match. Only the first case sets `sinNolock`, and `nombre` becomes
// the test name.
const CasoAlmacen kCasos[] = {
    {"ProgramaAlmacen", "INSERT INTO MA_PROGRAMACION_MANTENIMIENTO (Codigo, Secuencia) VALUES (40000, 1)",
     [](ClsConexion& cn) { return SiNo(ProgramaAlmacen(cn).ExistePrograma(QStringLiteral("40000"))); }, "si",
     "", "", true},
    {"NovedadesAlmacen_cuenta",
     "INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION) VALUES ('000001', 'O''NEIL', 'Fletes')",
     [](ClsConexion& cn) {
         // The account is found by its CODIGOOPCIONAL O'NEIL; "ninguna" stands for no match.
         const auto cuenta = NovedadesAlmacen(cn).BuscaCuentaNovedad(QStringLiteral("O'NEIL"));
         return cuenta ? cuenta->Codigo + QLatin1Char('|') + cuenta->Descripcion : QStringLiteral("ninguna");
     },
     "000001|Fletes", "", "", false},
    {"NovedadesAlmacen_grabacion",
     "INSERT INTO V_TA_STATUS (CODIGOESTADO, DESCRIPCION, TIPO) VALUES ('0001', 'Abierto', 'A')", Novedad, "",
     "SELECT DETALLE FROM MV_AGENDANOVEDADES WHERE Numero = 5", "dijo 'revisar' y se fue", false},
    {"EstadoTareas",
     "INSERT INTO V_TA_STATUS (CODIGOESTADO, DESCRIPCION, TIPO) VALUES ('0002', 'En curso', 'A')", Estado,
     "0002|En curso", "SELECT CUENTA FROM V_MV_STATUS", "O'NEIL", false},
    {"OrdenTrabajoAlmacen", "", Diario, "", "SELECT CUENTA FROM V_MV_DIARIOS WHERE IDDIARIO = 7", "O'NEIL",
     false},
    {"astAsientos",
     "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], "
     "PERIODO, "
     "TIPO_REG) VALUES ('FC', '0001', '00000007', 'A', '1.1', 3, 41, 2024, 'VTAS');"
     "INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('VTAS', 'Ventas');"
     "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('FC', 'VTAS')",
     Asientos, "si|03 - 000041|VTAS|42", "", "", false},
    {"ComprobantesAlmacen",
     "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('UsaRemitoContado', 'SI');"
     "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('EntregaParcialRemito', 'NO')",
     RemitosPendientes, "si|si", "", "", false},
    {"AsientoStockAlmacen",
     "INSERT INTO V_MA_ARTICULOS (IDARTICULO, CUENTACONTABLEC) VALUES ('A''1', '4.1.1')", CuentasArticulos,
     "4.1.1", "", "", false},
    {"ArticulosAlmacen", "INSERT INTO V_MA_ARTICULOS (IDARTICULO, IDUNIDAD) VALUES ('A''1', 'KG')",
     [](ClsConexion& cn) { return ArticulosAlmacen(cn).UnidadBase(QStringLiteral("A'1")); }, "KG", "", "",
     false},
    {"MovimientosStockAlmacen",
     "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('A''1', 'Filtro ''fino''')",
     [](ClsConexion& cn) { return MovimientosStockAlmacen(cn).DescripcionArticulo(QStringLiteral("A'1")); },
     "Filtro 'fino'", "", "", false},
    {"TiposComprobanteAlmacen", "INSERT INTO V_TA_CPTE (CODIGO, SISTEMA) VALUES ('O''T', 'MANT')",
     [](ClsConexion& cn) { return TiposComprobanteAlmacen(cn).SistemaDelTipo(QStringLiteral("O'T")); },
     "MANT", "", "", false},
    {"EquiposAlmacen",
     "INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Matricula) VALUES ('CMP-001', 'AB''12');"
     "INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Matricula) VALUES ('CMP-002', 'AB''12')",
     [](ClsConexion& cn) {
         // Both rows share the registration AB'12, so asking whether an equipment other than
         // CMP-001 holds it answers "si" because of CMP-002.
         return SiNo(EquiposAlmacen(cn).OtroEquipoConValor(
             QStringLiteral("CMP-001"), QStringLiteral("Matricula"), QStringLiteral("AB'12")));
     },
     "si", "", "", false},
    {"AccesoLog", "", Acceso, "", "SELECT NombreUsuario || '|' || Formulario FROM Control_Acceso",
     "ana|O'PROGRAMA", false},
};

// Members are built in declaration order, so `programa_` and `carpeta_` exist before the
// constructor body makes the copy in `carpeta_` and attaches it to `dada_`.
class AlmacenesEnSuConexionTest : public ::testing::TestWithParam<CasoAlmacen> {
protected:
    AlmacenesEnSuConexionTest() {
        // The copy is attached under "srv" and "OTRA", so the given connection runs on an embedded
        // file while differing from the program's.
        dada_.Adjuntar(CopiaBaseDelPrograma(carpeta_.File(QStringLiteral("OTRA.db"))), QStringLiteral("srv"),
                       QStringLiteral("OTRA"));
        // The Oracle provider label is what the stores read to choose their dialect; the
        // `sinNolock` case checks its effect.
        dada_.ProveedorDatos = QStringLiteral("OraOLEDB.Oracle");
        dada_.Usuario = QStringLiteral("ana");
        // This one pending pair is checked after every case: the size must still be 1 and the
        // field PENDIENTE.
        gCamposValores = {{QStringLiteral("PENDIENTE"), QStringLiteral("'de otro'")}};
    }
    // The list is cleared so that the next test starts from an empty shared list.
    ~AlmacenesEnSuConexionTest() override { gCamposValores.clear(); }

    // Returns the first column of the first row, or an empty string when there is no row.
    QString Valor(const QString& sql) {
        ado::RecordsetPtr rs;
        dada_.AbrirRecordsetSQL(sql, rs);
        const QString valor = rs->EOF_() ? QString() : rs->Fields(0).Text();
        dada_.CerrarRecordset(rs);
        return valor;
    }

    ProgramDb programa_;
    TempFolder carpeta_;
    ClsConexion dada_;
    // Records every box shown; each case expects none.
    ScopedDialogs dialogos_;
};

TEST_P(AlmacenesEnSuConexionTest, ReadsAndWritesOnItsConnectionForItsDialectWithNoBox) {
    const CasoAlmacen& c = GetParam();
    // The seed is split on ";" with empty parts skipped, so a case with empty `filas` runs
    // nothing.
    for (const QString& fila : QString::fromUtf8(c.filas).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        dada_.EjecutarSQL(fila);
    QStringList recibidas, delPrograma;
    dada_.Conexion()->SetStatementTrace([&](const QString& sql) { recibidas << sql; });
    gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { delPrograma << sql; });

    EXPECT_EQ(c.usa(dada_), QString::fromUtf8(c.respuesta));
    // The given connection's trace is stopped before the read-back, so `recibidas` holds only the
    // store's statements. The program's trace stays on, so `Valor` must not reach the program's
    // connection either.
    dada_.Conexion()->SetStatementTrace({});
    if (*c.consulta) {
        EXPECT_EQ(Valor(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.guardado));
    }

    // At least one statement must have reached the given connection, or the store did not use it.
    EXPECT_FALSE(recibidas.isEmpty());
    EXPECT_TRUE(delPrograma.isEmpty())
        << "reached the program's connection: " << delPrograma.join('\n').toStdString();
    for (const QString& sql : recibidas) {
        // "nolock" is rejected only where `sinNolock` marks a store that shapes its statement for
        // an Oracle connection.
        EXPECT_FALSE(c.sinNolock && sql.contains(QLatin1String("nolock"), Qt::CaseInsensitive))
            << "not shaped for its connection: " << sql.toStdString();
    }
    EXPECT_TRUE((*dialogos_).Shown().empty());
    ASSERT_EQ(gCamposValores.size(), 1u);
    EXPECT_EQ(gCamposValores[0].Campo, QStringLiteral("PENDIENTE"));
}

INSTANTIATE_TEST_SUITE_P(Almacenes, AlmacenesEnSuConexionTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test::almacenes_en_su_conexion
