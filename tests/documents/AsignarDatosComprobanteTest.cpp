// Loading a stored document into the document window's grids: the call's
// queries, the task lines, the other concepts and the answers to failures.
#include <gtest/gtest.h>

#include <ostream>

#include "FormularioCpte.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "documents/CargaCptesAlmacen.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"

namespace qz::test {
namespace {

// Id of the stored order the tests load. The program database the fixture opens holds its header,
// three tasks and one other concept.
const QString kOT = QStringLiteral("000900000001X");

class AsignarDatosComprobanteTest : public ::testing::Test {
protected:
    // gCantidadDecimales is global, so the fixture saves it, sets two decimals for the amounts
    // checked below ("10.00") and restores it in the destructor for later tests.
    AsignarDatosComprobanteTest() {
        decimales_ = gCantidadDecimales;
        gCantidadDecimales = QStringLiteral("2");
        // Binds the form's grids to the engine for type OT before any load.
        f.Inicializa(motor, QStringLiteral("OT"));
    }
    ~AsignarDatosComprobanteTest() override { gCantidadDecimales = decimales_; }
    static void Exec(const QString& sql) { gConexion().EjecutarSQL(sql); }
    // Deletes before inserting, so the key keeps a single row whatever an earlier test stored.
    static void Clave(const QString& clave, const QString& valor) {
        Exec(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ") + TextoSQL(clave));
        Exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
                 .arg(TextoSQL(clave), TextoSQL(valor)));
    }
    // One column of the rows a statement of the call reads on this database
    // (reversed when the statement gives no order).
    static QStringList Columna(const QString& sql, const QString& columna) {
        auto& base = gConexion().Conexion()->backend();
        base.Run(QStringLiteral("PRAGMA reverse_unordered_selects = ON"));
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        QStringList valores;
        for (; !rs->EOF_(); rs->MoveNext()) valores << rs->Fields(columna).Text();
        base.Run(QStringLiteral("PRAGMA reverse_unordered_selects = OFF"));
        return valores;
    }
    // The statements of a call.
    QStringList Sentencias(const std::function<void()>& llamada) {
        // Every statement the connection sends while llamada runs is collected, and the trace is
        // removed afterwards.
        QStringList enviadas;
        gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
        llamada();
        gConexion().Conexion()->SetStatementTrace({});
        return enviadas;
    }
    void CargaOT(bool convertir = false, ado::RecordsetPtr* cabecera = nullptr,
                 std::int16_t* reparto = nullptr) {
        // Complement "0". The header and the delivery run are handed back only when their pointers
        // are given.
        motor.AsignarDatosComprobante(QStringLiteral("OT"), kOT, QStringLiteral("0"), f.MSFlexGrid1,
                                      f.MSFlexGrid2, f.MSFlexGrid3, false, cabecera, false, QString(),
                                      reparto, convertir);
    }
    // Text of a cell of the tasks grid.
    QString T(int fila, int col) const { return f.MSFlexGrid1->TextMatrix(fila, col); }

    ProgramDb db{true};
    ScopedDialogs dialogos;
    FormularioCpte f;
    ClsCmnCptes motor;

private:
    QString decimales_;
};

TEST_F(AsignarDatosComprobanteTest, ThreeTasksFillRowsOneToThreeAndLeaveAnEmptyRow) {
    ado::RecordsetPtr cabecera;
    std::int16_t reparto = 0;
    CargaOT(false, &cabecera, &reparto);
    // The header row, the three tasks and a trailing empty row make 5 rows.
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 5);
    EXPECT_EQ(T(1, coltar::IdTarea), QStringLiteral("0001"));
    EXPECT_EQ(T(1, coltar::CodigoOriginal), QStringLiteral("0001"));
    EXPECT_EQ(T(2, coltar::Descripcion), QStringLiteral("Revisión general"));
    // HORAS holds minutes, shown as hh:mm. A later test's condition HORAS > 60 keeps the 01:30 and
    // 02:00 tasks and drops the 00:30 one.
    EXPECT_EQ(T(1, coltar::Cantidad), QStringLiteral("01:30"));
    EXPECT_EQ(T(2, coltar::Cantidad), QStringLiteral("00:30"));
    EXPECT_EQ(T(3, coltar::Cantidad), QStringLiteral("02:00"));
    EXPECT_EQ(T(1, coltar::Importe), QStringLiteral("10.00"));
    EXPECT_EQ(T(3, coltar::Total), QStringLiteral("20.00"));
    EXPECT_EQ(T(1, coltar::ImporteSinIVA), QStringLiteral("8.26"));
    EXPECT_EQ(T(2, coltar::Prioridad), QStringLiteral("2"));
    EXPECT_EQ(T(1, coltar::Usuario), QStringLiteral("0"));  // "tester" holds no number
    EXPECT_EQ(T(1, coltar::IdTecnico), QStringLiteral("0001"));
    EXPECT_EQ(T(4, coltar::IdTarea), QString());
    // The other concept, the header handed back open, the delivery run.
    EXPECT_EQ(f.MSFlexGrid3->Rows(), 3);
    EXPECT_EQ(f.MSFlexGrid3->TextMatrix(1, coloc::Detalle), QStringLiteral("Traslado al taller"));
    EXPECT_EQ(f.MSFlexGrid3->TextMatrix(1, coloc::Importe), QStringLiteral("10.00"));
    EXPECT_EQ(f.MSFlexGrid3->TextMatrix(1, coloc::ImporteSinIva), QStringLiteral("8.26"));
    EXPECT_EQ(f.MSFlexGrid3->TextMatrix(1, coloc::Cuenta), QString());
    ASSERT_TRUE(cabecera);
    EXPECT_EQ(cabecera->State(), ado::adStateOpen);
    EXPECT_EQ(cabecera->Fields(QStringLiteral("IDCOMPROBANTE")).Text(), kOT);
    // reparto receives the delivery run stored in the header.
    EXPECT_EQ(reparto, 7);
    // A clean load shows no dialog.
    EXPECT_TRUE(dialogos->Shown().empty());
}

TEST_F(AsignarDatosComprobanteTest, ConvertedAmountsAreMultipliedByTheHeadersRate) {
    CargaOT(true);
    // The header's rate doubles every amount: 10.00 becomes 20.00, and 8.26 without tax becomes
    // 16.52.
    EXPECT_EQ(T(1, coltar::Importe), QStringLiteral("20.00"));
    EXPECT_EQ(T(3, coltar::Total), QStringLiteral("40.00"));
    EXPECT_EQ(f.MSFlexGrid3->TextMatrix(1, coloc::Importe), QStringLiteral("20.00"));
    EXPECT_EQ(f.MSFlexGrid3->TextMatrix(1, coloc::ImporteSinIva), QStringLiteral("16.52"));
}

TEST_F(AsignarDatosComprobanteTest, WithADotSeparatorHoursAreDecimal) {
    // The separator value is trimmed, and a dot shows 90 minutes as 1.50 hours.
    Clave(QStringLiteral("SeparadorHora"), QStringLiteral(" . "));
    CargaOT();
    EXPECT_EQ(T(1, coltar::Cantidad), QStringLiteral("1.50"));
}

TEST_F(AsignarDatosComprobanteTest, ALoadAppendsToWhatTheGridsHold) {
    CargaOT();
    CargaOT();
    // The second load's first task overwrites the empty row the first left.
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 8);
    EXPECT_EQ(T(4, coltar::IdTarea), QStringLiteral("0001"));
    EXPECT_EQ(f.MSFlexGrid3->Rows(), 4);
}

TEST_F(AsignarDatosComprobanteTest, ADocumentWithoutLinesLeavesTheGridsAsTheyWere) {
    Exec(QStringLiteral("DELETE FROM V_MV_CPTETAREAS WHERE IDCOMPROBANTE = '000900000001X'"));
    Exec(QStringLiteral("DELETE FROM V_MV_CPTE_Observ WHERE IDCOMPROBANTE = '000900000001X'"));
    CargaOT();
    // With no tasks and no concepts, each grid keeps its single empty row under the header.
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(f.MSFlexGrid3->Rows(), 2);
}

TEST_F(AsignarDatosComprobanteTest, TheTasksConditionOfTheCallerNarrowsTheTasks) {
    const QStringList sql = Sentencias([&] {
        // The last argument is appended to the tasks' condition.
        motor.AsignarDatosComprobante(QStringLiteral("OT"), kOT, QStringLiteral("0"), f.MSFlexGrid1,
                                      f.MSFlexGrid2, f.MSFlexGrid3, false, nullptr, false, QString(), nullptr,
                                      false, QStringLiteral(" AND HORAS > 60"));
    });
    // HORAS > 60 drops task 0002 (30 minutes), leaving 0001 and 0003 plus the header and empty
    // rows.
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 4);
    EXPECT_EQ(T(2, coltar::IdTarea), QStringLiteral("0003"));
    // The read of the lines: the order's tasks past the condition, by id (a
    // task of another complement does not count).
    Exec(
        QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,HORAS) VALUES "
                       "('OT','000900000001X',1,'0009',90)"));
    const QStringList lineas = sql.filter(QStringLiteral("V_MV_CPTETAREAS"));
    ASSERT_EQ(lineas.size(), 1) << sql.join('\n').toStdString();
    EXPECT_EQ(Columna(lineas[0], QStringLiteral("IDTAREA")), (QStringList{"0001", "0003"}));
}

TEST_F(AsignarDatosComprobanteTest, ThePurchaseSideIsFoundByTheSuppliersAccount) {
    // The same number from another supplier, in every table the call reads.
    Exec(QStringLiteral(
        "INSERT INTO C_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA) VALUES "
        "('FCC','000900000001A',1,'000102');"
        "INSERT INTO C_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,SECUENCIA,IDTAREA) VALUES "
        "('FCC','000900000001A',0,'000102',2,'0009');"
        "INSERT INTO C_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,SECUENCIA,IDARTICULO,CANTIDAD) "
        "VALUES "
        "('FCC','000900000001A',0,'000102',2,'OTRO',1);"
        "INSERT INTO C_MV_CPTE_Observ (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,TIPO_OBS,OBSERVACION) VALUES "
        "('FCC','000900000001A',0,'000102','OC','De otro')"));
    // Every cell of row 1 is marked "x", so the columns the load leaves unwritten show up below.
    for (int c = 0; c < f.MSFlexGrid1->Cols(); ++c) f.MSFlexGrid1->SetTextMatrix(1, c, QStringLiteral("x"));
    std::int16_t reparto = 5;
    ado::RecordsetPtr cabecera;
    const QStringList sql = Sentencias([&] {
        // The number is passed with spaces around it and still finds its header. Account 000101
        // picks this supplier's document over the rows of 000102.
        motor.AsignarDatosComprobante(QStringLiteral("FCC"), QStringLiteral(" 000900000001A "), QString(),
                                      f.MSFlexGrid1, f.MSFlexGrid2, f.MSFlexGrid3, false, &cabecera, true,
                                      QStringLiteral("000101"), &reparto);
    });
    ASSERT_TRUE(cabecera);
    EXPECT_EQ(cabecera->RecordCount(), 1);
    EXPECT_EQ(cabecera->Fields(QStringLiteral("CUENTA")).Text(), QStringLiteral("000101"));
    // Exactly one statement names V_TA_CPTE.
    EXPECT_TRUE(sql.filter(QStringLiteral("V_TA_CPTE")).size() == 1);
    EXPECT_EQ(reparto, 5);  // kept for a purchase type
    // This supplier has one task, giving the header row, the task and an empty row.
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 3);
    EXPECT_EQ(T(1, coltar::IdTarea), QStringLiteral("0002"));
    EXPECT_EQ(T(1, coltar::Cantidad), QStringLiteral("01:00"));
    EXPECT_EQ(T(1, coltar::Total), QStringLiteral("15.00"));
    // These columns keep "x", because the purchase load writes only the other columns of row 1.
    for (const int c : {7, 8, 9, 10, 12, 13, 15, 16, 17, 18, 19, 20})
        EXPECT_EQ(T(1, c), QStringLiteral("x")) << c;
    // The article of account 000102 (OTRO) is not read, and row 2 stays empty.
    EXPECT_EQ(f.MSFlexGrid2->TextMatrix(1, colart::IdArticulo), QStringLiteral("FIL-ACE-01"));
    EXPECT_EQ(f.MSFlexGrid2->TextMatrix(2, colart::IdArticulo), QString());
    EXPECT_EQ(f.MSFlexGrid3->Rows(), 3);
    EXPECT_EQ(f.MSFlexGrid3->TextMatrix(1, coloc::Detalle), QStringLiteral("Seguro de carga"));
    EXPECT_EQ(f.MSFlexGrid3->TextMatrix(2, coloc::Detalle), QString());
}

TEST_F(AsignarDatosComprobanteTest, AConversionCallLooksTheSheetUpWithTheLetterAsPassedAndReturnsA) {
    QString letra;
    const QStringList sql = Sentencias([&] {
        // "FC" is the type converted to, and letra receives a letter back.
        motor.AsignarDatosComprobante(QStringLiteral("OT"), kOT, QStringLiteral("0"), f.MSFlexGrid1,
                                      f.MSFlexGrid2, f.MSFlexGrid3, false, nullptr, false, QString(), nullptr,
                                      false, QString(), QStringLiteral("FC"), &letra);
    });
    EXPECT_EQ(letra, QStringLiteral("A"));
    // The sheet is looked up under the letter passed (none), not the order's.
    Exec(
        QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('FC', 'X', 30), "
                       "('FC', '', 12), ('OT', '', 40)"));
    const QStringList hoja = sql.filter(QStringLiteral("TA_CONFIG_IMP_CPTE"));
    ASSERT_EQ(hoja.size(), 1) << sql.join('\n').toStdString();
    // Run again after the insert, only FC with the empty letter matches. The sheet is looked up by
    // the target type, not OT, and by the letter passed.
    EXPECT_EQ(Columna(hoja[0], QStringLiteral("CANTLINEAS")), QStringList{"12"});
    EXPECT_EQ(sql.filter(QStringLiteral("MV_CPTEINSUMOS")).size(), 1);  // opened once
    // FP from anything but an order is no conversion: the letter stays.
    QString otra = QStringLiteral("");
    motor.AsignarDatosComprobante(QStringLiteral("OT"), kOT, QStringLiteral("0"), f.MSFlexGrid1,
                                  f.MSFlexGrid2, f.MSFlexGrid3, false, nullptr, false, QString(), nullptr,
                                  false, QString(), QStringLiteral("FP"), &otra);
    EXPECT_EQ(otra, QString());
}

TEST(LineasPorHoja, TheFirstRowsLinesOr9999) {
    ProgramDb db;
    // With no sheet row, the count is 9999.
    EXPECT_EQ(CargaCptesAlmacen(gConexion()).LineasPorHoja(QStringLiteral("FC"), QStringLiteral("A")), 9999);
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('FC', 'A', 30.5)\n"
                       "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('FC', 'A', 12)"));
    // Of the two FC/A rows, the first gives 30 from its 30.5, and the 12 is not used.
    EXPECT_EQ(CargaCptesAlmacen(gConexion()).LineasPorHoja(QStringLiteral("FC"), QStringLiteral("A")), 30);
}

// One case of the article queue: the four flags given to ColaArticulos and the article ids
// expected, in order.
struct Cola {
    bool conversion, preparadas, porCodigo, pedido;
    const char* filas;  // the articles of the lines read, in order
};

// gtest prints a failing case's flags with this function.
void PrintTo(const Cola& c, std::ostream* os) {
    *os << "conversion " << c.conversion << ", prepared " << c.preparadas << ", by code " << c.porCodigo
        << ", order " << c.pedido;
}

// Four lines by id: C, A, B, D. Only C and B are prepared and still to invoice.
class ColaArticulosTest : public AsignarDatosComprobanteTest, public ::testing::WithParamInterface<Cola> {};

TEST_P(ColaArticulosTest, TheFirstRowThatAppliesGivesTheLinesAndTheirOrder) {
    Exec(QStringLiteral(
        "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDARTICULO,PALLETS,CANTIDAD,CANTIDADPREPARADA,"
        "CANTIDADAFACTURAR) VALUES ('NP','L1','C',2,5,5,1),('NP','L1','A',3,5,6,1),('NP','L1','B',1,5,0,2),"
        "('NP','L1','D',0,5,1,0)"));
    const Cola& c = GetParam();
    // SentenciaArticulos builds the read of the V_ lines from the condition and from the filter
    // and order clause ColaArticulos returns for the flags.
    const QString sql =
        SentenciaArticulos(QStringLiteral("V_"), QStringLiteral(" WHERE IDCOMPROBANTE = 'L1'"),
                           ColaArticulos(c.conversion, c.preparadas, c.porCodigo, c.pedido));
    // Columna reverses unordered reads, so even the id order C,A,B,D must be stated by the
    // statement.
    EXPECT_EQ(Columna(sql, QStringLiteral("IDARTICULO")).join(','), QString::fromLatin1(c.filas));
}

// kPorId is the order the lines were inserted in, and kPorCodigo is sorted by article id.
const char* const kPorId = "C,A,B,D";
const char* const kPorCodigo = "A,B,C,D";

// With conversion and all flags set, only B (1 pallet) and C (2) come, by pallets. Without
// conversion, a prepared order gives all four by pallets: D (0), B, C, A (3). In these cases, code
// order comes only with pedido set and preparadas off; the rest keep id order.
INSTANTIATE_TEST_SUITE_P(
    Colas, ColaArticulosTest,
    ::testing::Values(Cola{true, true, true, true, "B,C"}, Cola{true, true, true, false, kPorId},
                      Cola{true, false, true, true, kPorCodigo}, Cola{true, false, false, true, kPorId},
                      Cola{true, false, false, false, kPorId}, Cola{false, true, false, true, "D,B,C,A"},
                      Cola{false, true, true, false, kPorId}, Cola{false, false, true, true, kPorCodigo},
                      Cola{false, false, false, true, kPorId}));

TEST(EsLlamadaConversion, FcFromAnyTypeFpOnlyFromAnOrder) {
    // Both arguments are matched without case, and an empty target is no conversion.
    EXPECT_TRUE(EsLlamadaConversion(QStringLiteral("RM"), QStringLiteral("fc")));
    EXPECT_TRUE(EsLlamadaConversion(QStringLiteral("np"), QStringLiteral("FP")));
    EXPECT_FALSE(EsLlamadaConversion(QStringLiteral("RM"), QStringLiteral("FP")));
    EXPECT_FALSE(EsLlamadaConversion(QStringLiteral("NP"), QString()));
}

TEST_F(AsignarDatosComprobanteTest, PreparedOrdersToInvoiceBringOnlyThePreparedLinesInPalletOrder) {
    // The key makes the order's read bring prepared lines.
    Clave(QStringLiteral("FacturaNPPreparadas"), QStringLiteral("SI"));
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        SentenciaArticulos(
            QStringLiteral("V_"),
            CondicionComprobante(gConexion(), {QStringLiteral("NP"), QStringLiteral("000900000001A"),
                                               QStringLiteral("0"), false, QString()}),
            ColaArticulos(true, true, false, true)),
        rs);
    int anterior = 0;
    long filas = 0;
    // filas is counted in the loop step so that every row read is checked.
    for (; !rs->EOF_(); rs->MoveNext(), ++filas) {
        const double cantidad = rs->Fields(QStringLiteral("CANTIDAD")).Value().toDouble();
        // Each row must have its prepared quantity at most its quantity and something left to
        // invoice, and pallets must not fall from one row to the next.
        EXPECT_GE(cantidad, rs->Fields(QStringLiteral("CANTIDADPREPARADA")).Value().toDouble());
        EXPECT_GT(rs->Fields(QStringLiteral("CANTIDADAFACTURAR")).Value().toDouble(), 0);
        const int pallet = rs->Fields(QStringLiteral("PALLETS")).Value().toInt();
        EXPECT_GE(pallet, anterior);
        anterior = pallet;
    }
    EXPECT_GT(filas, 0);
    EXPECT_LT(filas, 45);
}

TEST_F(AsignarDatosComprobanteTest, AMissingHeaderAnsweredLeaveIsReportedOnceAndTouchesNoGrid) {
    // Queues answer 3, the one the suite below names Salir, for a report whose text holds
    // "(3021)".
    dialogos->ExpectMsgBox(3, QStringLiteral("(3021)"));
    ado::RecordsetPtr cabecera;
    motor.AsignarDatosComprobante(QStringLiteral("OT"), QStringLiteral("000999999999X"), QStringLiteral("0"),
                                  f.MSFlexGrid1, f.MSFlexGrid2, f.MSFlexGrid3, false, &cabecera);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    // The report is shown once, and its title names the call.
    EXPECT_TRUE(dialogos->Shown()[0].title.contains(QStringLiteral("AsignarDatosComprobante")));
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(f.MSFlexGrid3->Rows(), 2);
    // No header is handed back.
    EXPECT_FALSE(cabecera);
}

TEST_F(AsignarDatosComprobanteTest, ANullHourAnsweredIgnoreLeavesItsCellAndWritesTheRest) {
    // Task 2 loses its hours.
    Exec(QStringLiteral(
        "UPDATE V_MV_CPTETAREAS SET HORAS = NULL WHERE IDCOMPROBANTE = '000900000001X' AND SECUENCIA = 2"));
    // Answer 5 is the one named Ignorar below.
    dialogos->ExpectMsgBox(5, QStringLiteral("94"));
    CargaOT();
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 5);
    EXPECT_EQ(T(2, coltar::Cantidad), QString());  // the added row's cell, left as it was
    // The rest of that row is still written after the report.
    EXPECT_EQ(T(2, coltar::Importe), QStringLiteral("10.00"));
    EXPECT_EQ(T(2, coltar::IdTecnico), QStringLiteral("0001"));
    // Row 3 loads normally, so one bad cell does not stop the load.
    EXPECT_EQ(T(3, coltar::Cantidad), QStringLiteral("02:00"));
}

TEST_F(AsignarDatosComprobanteTest, ANullRateWhenConvertingIsReported) {
    Exec(QStringLiteral("UPDATE V_MV_CPTE SET COTIZACION = NULL WHERE IDCOMPROBANTE = '000900000001X'"));
    // Answer 3 stops the load after row 1's hours are written and before its amount. The row is
    // not added, which leaves 2 rows.
    dialogos->ExpectMsgBox(3);
    CargaOT(true);
    EXPECT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(T(1, coltar::Cantidad), QStringLiteral("01:30"));
    EXPECT_EQ(T(1, coltar::Importe), QString());
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 2);
}

TEST_F(AsignarDatosComprobanteTest, ADeliveryRunBeyond16BitsIsReported) {
    // 70000 is past the int16 maximum of 32767, so the header's run cannot be handed to reparto.
    Exec(QStringLiteral("UPDATE V_MV_CPTE SET IDREPARTO = 70000 WHERE IDCOMPROBANTE = '000900000001X'"));
    dialogos->ExpectMsgBox(5, QStringLiteral("(6)"));
    std::int16_t reparto = 3;
    CargaOT(false, nullptr, &reparto);
    // Ignoring the report leaves reparto at the caller's value.
    EXPECT_EQ(reparto, 3);
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 5);  // ignored: the load goes on
}

TEST_F(AsignarDatosComprobanteTest, AnApostropheInTheNumberFindsNothingWithoutAnSqlError) {
    // The header is missing (3021), which is the only report: no statement was refused.
    dialogos->ExpectMsgBox(3, QStringLiteral("(3021)"));
    // The apostrophe stays part of the value, so the header lookup simply finds nothing.
    motor.AsignarDatosComprobante(QStringLiteral("OT"), QStringLiteral("0001'00000001A"), QStringLiteral("0"),
                                  f.MSFlexGrid1, f.MSFlexGrid2, f.MSFlexGrid3, false, nullptr, false,
                                  QString(), nullptr);
    EXPECT_EQ(dialogos->Shown().size(), 1u);
}

// Names a case and lists the answers queued for its reports, in order.
struct Complemento {
    const char* nombre;
    std::vector<int> respuestas;
};

class ComplementoNoEnteroTest : public AsignarDatosComprobanteTest,
                                public ::testing::WithParamInterface<Complemento> {};

TEST_P(ComplementoNoEnteroTest, IsReportedAndNoQueryRuns) {
    // Each queued answer is for a report whose text holds "(13)".
    for (int r : GetParam().respuestas) dialogos->ExpectMsgBox(r, QStringLiteral("(13)"));
    const QStringList sql = Sentencias([&] {
        // "0 OR 1=1" is not an integer. It is reported before any statement is sent, whatever the
        // answer.
        motor.AsignarDatosComprobante(QStringLiteral("OT"), kOT, QStringLiteral("0 OR 1=1"), f.MSFlexGrid1,
                                      f.MSFlexGrid2, f.MSFlexGrid3);
    });
    EXPECT_TRUE(sql.isEmpty()) << sql.join('\n').toStdString();
    // Retry (4) brings the report back, so that case shows two reports before leaving with 3.
    EXPECT_EQ(dialogos->Shown().size(), GetParam().respuestas.size());
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 2);
}

// The lambda gives each instance its case's name in gtest's output.
INSTANTIATE_TEST_SUITE_P(Respuestas, ComplementoNoEnteroTest,
                         ::testing::Values(Complemento{"Salir", {3}}, Complemento{"Ignorar", {5}},
                                           Complemento{"ReintentarYSalir", {4, 3}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
