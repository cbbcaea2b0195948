// The article lines of a stored document's load: which lines reach the
// articles grid and where, the printed sheet's limit and warning, the first
// columns and the quantities carried from the origin document.
#include <gtest/gtest.h>

#include <utility>

#include "FormularioCpte.h"
#include "common/ConLocale.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "documents/ColumnasGrillasCpte.h"
#include "documents/NumeroCelda.h"
#include "documents/ProgramasSuite.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"
#include "startup/ErrorLog.h"

namespace qz::test {
namespace {

// Branch 0008, number 00000001, letter A: Cabecera stores the eight characters after the branch,
// mid(4, 8), as the number.
const QString kDoc = QStringLiteral("000800000001A");
const QString kPedido = QStringLiteral("000900000001A");  // the demo's order of 45 lines

// Each test builds an FC form and the engine on a fresh program database with scripted dialogs.
// The saved globals are members set before the constructor body runs, so they hold the values from
// before any test changed them, and the destructor writes them back so the next test starts from
// the same settings.
class CargaArticulosTest : public ::testing::Test {
protected:
    CargaArticulosTest() { f.Inicializa(motor, QStringLiteral("FC")); }
    ~CargaArticulosTest() override {
        gProgramasSuite() = programas_;
        gRazonSocialPorUneg = razonSocial_;
        gUNegocio = unidad_;
    }
    static void Exec(const QString& sql) { gConexion().EjecutarSQL(sql); }
    // Deleting first leaves exactly one row per key, so a key can be set again within a test.
    static void Clave(const QString& clave, const QString& valor) {
        Exec(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ") + TextoSQL(clave));
        Exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
                 .arg(TextoSQL(clave), TextoSQL(valor)));
    }
    // A sales document of branch 0008 with its delivery run.
    static void Cabecera(const QString& tc, int reparto, const QString& id = kDoc) {
        // Customer 000002 in business unit "   1"; the delivery run goes into IDREPARTO as given.
        Exec(QStringLiteral(
                 "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SUCURSAL,NUMERO,LETRA,FECHA,"
                 "CUENTA,NOMBRE,FINALIZADA,IDREPARTO,USUARIO,UNEGOCIO) VALUES (%1,%2,0,'0008',%3,'A',"
                 "'06/05/2024','000002','Agropecuaria del Sur S.R.L.',1,%4,'tester','   1')")
                 .arg(TextoSQL(tc), TextoSQL(id), TextoSQL(id.mid(4, 8)), QString::number(reparto)));
    }
    // One article line; `columnas`/`valores` add fields (", COL", ", value").
    static void Linea(const QString& tc, int secuencia, const QString& articulo, const QString& cantidad,
                      const QString& columnas = QString(), const QString& valores = QString(),
                      const QString& id = kDoc) {
        Exec(QStringLiteral(
                 "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDARTICULO,"
                 "DESCRIPCION,IDUNIDAD,IDUNIDADBASE,CANTIDAD,CANTIDADUD%1) VALUES (%2,%3,0,%4,%5,%6,"
                 "'UN','CJ',%7,%8%9)")
                 .arg(columnas, TextoSQL(tc), TextoSQL(id), QString::number(secuencia), TextoSQL(articulo),
                      TextoSQL(QStringLiteral("Línea %1").arg(secuencia)), cantidad,
                      QString::number(secuencia * 10), valores));
    }
    // reparto, when given, comes back holding the header's IDREPARTO, as ArrastreTest checks.
    void Carga(const QString& tc, const QString& destino = QString(), const QString& id = kDoc,
               std::int16_t* reparto = nullptr, bool compras = false) {
        QString letra = QStringLiteral("A");
        motor.AsignarDatosComprobante(tc, id, QStringLiteral("0"), f.MSFlexGrid1, f.MSFlexGrid2,
                                      f.MSFlexGrid3, false, nullptr, compras, QString(), reparto, false,
                                      QString(), destino, &letra);
    }
    QString A(int fila, int col) const { return f.MSFlexGrid2->TextMatrix(fila, col); }
    // Names this executable as the document-entry program, which changes how quantities and
    // repeated articles are loaded.
    static void EnCargaDocs() { gProgramasSuite().CargaDocumentos = {NombreEjecutable()}; }

    ProgramDb db{true};
    ScopedDialogs dialogos;
    FormularioCpte f;
    ClsCmnCptes motor;

private:
    ProgramasSuite programas_ = gProgramasSuite();
    bool razonSocial_ = gRazonSocialPorUneg;
    QString unidad_ = gUNegocio;
};

// Three lines fill rows 1 to 3 in sequence order and row 4 stays empty, five rows in all, with no
// dialog shown.
TEST_F(CargaArticulosTest, ThreeLinesFillRowsOneToThreeWithTheirFirstColumns) {
    Cabecera(QStringLiteral("FC"), 0);
    Linea(QStringLiteral("FC"), 1, QStringLiteral("FIL-AIR-01"), QStringLiteral("2"));
    Linea(QStringLiteral("FC"), 2, QStringLiteral("ACE-SIN-20"), QStringLiteral("1.5"));
    Linea(QStringLiteral("FC"), 3, QStringLiteral("FIL-ACE-01"), QStringLiteral("4"));
    Carga(QStringLiteral("FC"));
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 5);
    using namespace colart;
    EXPECT_EQ(A(1, IdArticulo), QStringLiteral("FIL-AIR-01"));
    EXPECT_EQ(A(2, Descripcion), QStringLiteral("Línea 2"));
    EXPECT_EQ(A(3, Unidad), QStringLiteral("UN"));
    EXPECT_EQ(A(3, UnidadGuardada), QStringLiteral("UN"));
    EXPECT_EQ(A(3, SecuenciaOrigen), QStringLiteral("3"));
    EXPECT_EQ(A(2, Cantidad), QStringLiteral("1.5"));
    // UnidadEquiv shows the base unit CJ and CantidadEquiv the line's CANTIDADUD, 2 × 10 for row
    // 2.
    EXPECT_EQ(A(1, UnidadEquiv), QStringLiteral("CJ"));
    EXPECT_EQ(A(2, CantidadEquiv), QStringLiteral("20"));
    EXPECT_EQ(A(4, IdArticulo), QString());
    EXPECT_TRUE(dialogos->Shown().empty());
}

// The demo work order fills all three grids: articles, tasks in MSFlexGrid1 and the third grid,
// with 4.5 LT on its third article line.
TEST_F(CargaArticulosTest, TheDemoWorkOrderBringsItsThreeArticles) {
    f.Inicializa(motor, QStringLiteral("OT"));
    Carga(QStringLiteral("OT"), QString(), QStringLiteral("000900000001X"));
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 5);
    EXPECT_EQ(A(1, colart::IdArticulo), QStringLiteral("FIL-ACE-01"));
    EXPECT_EQ(A(3, colart::Unidad), QStringLiteral("LT"));
    EXPECT_EQ(A(3, colart::Cantidad), QStringLiteral("4.5"));
    EXPECT_EQ(A(3, colart::CantidadEquiv), QStringLiteral("4.5"));
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 5);
    EXPECT_EQ(f.MSFlexGrid3->Rows(), 3);
    EXPECT_TRUE(dialogos->Shown().empty());
}

// Purchase mode with account 000101: the line added here lands in row 2 with its quantity 5, after
// a row 1 of quantity 12 that this test did not insert.
TEST_F(CargaArticulosTest, APurchaseLineKeepsItsQuantity) {
    Exec(QStringLiteral(
        "INSERT INTO C_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,SECUENCIA,IDARTICULO,"
        "DESCRIPCION,IDUNIDAD,CANTIDAD,CANTIDADUD) VALUES ('FCC','000900000001A',0,'000101',2,"
        "'FIL-AIR-01','Filtro','UN',5,5)"));
    motor.AsignarDatosComprobante(QStringLiteral("FCC"), QStringLiteral("000900000001A"), QString(),
                                  f.MSFlexGrid1, f.MSFlexGrid2, f.MSFlexGrid3, false, nullptr, true,
                                  QStringLiteral("000101"));
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 4);
    EXPECT_EQ(A(1, colart::Cantidad), QStringLiteral("12"));
    EXPECT_EQ(A(2, colart::Cantidad), QStringLiteral("5"));
    EXPECT_TRUE(dialogos->Shown().empty());
}

TEST_F(CargaArticulosTest, InTheDocumentEntryProgramBothQuantityColumnsShowThePending) {
    EnCargaDocs();
    Clave(QStringLiteral("DescargaStockRemitos"), QStringLiteral("NO"));
    Cabecera(QStringLiteral("NP"), -1);
    Linea(QStringLiteral("NP"), 1, QStringLiteral("FIL-AIR-01"), QStringLiteral("10"));
    Linea(QStringLiteral("NP"), 2, QStringLiteral("ACE-SIN-20"), QStringLiteral("3"));
    Exec(QStringLiteral(
        "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDCOMPLEMENTO,TC_ORIGEN,IDCOMPROBANTE_ORIGEN,"
        "IDARTICULO,CANTIDAD) VALUES ('RM','000800000099A',0,'NP','000800000001A','FIL-AIR-01',-4)"));
    Carga(QStringLiteral("NP"), QStringLiteral("FC"));
    EXPECT_EQ(A(1, colart::Cantidad), QStringLiteral("6"));
    EXPECT_EQ(A(1, colart::CantidadEquiv), QStringLiteral("6"));
    EXPECT_EQ(A(2, colart::Cantidad), QStringLiteral("3"));
    EXPECT_EQ(A(2, colart::CantidadEquiv), QStringLiteral("3"));
}

TEST_F(CargaArticulosTest, TheInvoiceRuleTrimsTheType) {
    EnCargaDocs();
    Cabecera(QStringLiteral("FC"), 3);
    Linea(QStringLiteral("FC"), 1, QStringLiteral("FIL-AIR-01"), QStringLiteral("7"));
    Carga(QStringLiteral(" FC "));
    // Pending as the invoice rule gives it; no rule would leave it at 0.
    EXPECT_EQ(A(1, colart::CantidadEquiv), QStringLiteral("7"));
}

// Row 1 already holds an article, so the two lines go to rows 2 and 3 and the filled row is kept.
TEST_F(CargaArticulosTest, TheFirstLineGoesBelowARowTheGridAlreadyHeld) {
    f.MSFlexGrid2->SetTextMatrix(1, colart::IdArticulo, QStringLiteral("SEP-ACE-01"));
    Cabecera(QStringLiteral("FC"), 0);
    Linea(QStringLiteral("FC"), 1, QStringLiteral("FIL-AIR-01"), QStringLiteral("2"));
    Linea(QStringLiteral("FC"), 2, QStringLiteral("ACE-SIN-20"), QStringLiteral("1"));
    Carga(QStringLiteral("FC"));
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 5);
    EXPECT_EQ(A(1, colart::IdArticulo), QStringLiteral("SEP-ACE-01"));
    EXPECT_EQ(A(2, colart::IdArticulo), QStringLiteral("FIL-AIR-01"));
    EXPECT_EQ(A(3, colart::IdArticulo), QStringLiteral("ACE-SIN-20"));
}

TEST_F(CargaArticulosTest, TheDocumentEntryProgramLoadsAnArticleOnceButNeverTestsTheFirstRecord) {
    f.MSFlexGrid2->SetTextMatrix(1, colart::IdArticulo, QStringLiteral("fil-air-01"));
    Cabecera(QStringLiteral("FC"), 0);
    Linea(QStringLiteral("FC"), 1, QStringLiteral("FIL-AIR-01"), QStringLiteral("2"));
    Linea(QStringLiteral("FC"), 2, QStringLiteral("ACE-SIN-20"), QStringLiteral("1"));
    Linea(QStringLiteral("FC"), 3, QStringLiteral("FIL-AIR-01"), QStringLiteral("3"));
    Linea(QStringLiteral("FC"), 4, QStringLiteral("FIL-ACE-01"), QStringLiteral("4"));
    EnCargaDocs();
    Carga(QStringLiteral("FC"));
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 6);
    EXPECT_EQ(A(2, colart::IdArticulo), QStringLiteral("FIL-AIR-01"));
    EXPECT_EQ(A(3, colart::IdArticulo), QStringLiteral("ACE-SIN-20"));
    EXPECT_EQ(A(4, colart::IdArticulo), QStringLiteral("FIL-ACE-01"));
    EXPECT_EQ(A(4, colart::SecuenciaOrigen), QStringLiteral("4"));
}

// Another business unit's article in a sales program.
class OtraUnidadTest : public CargaArticulosTest, public ::testing::WithParamInterface<const char*> {};

// SEP-ACE-01 is of another business unit than "   1" here. For an FC or RM target its row is
// reused, FIL-ACE-01 moving up to row 2 and leaving four rows; for an FP target all three lines
// stay, five rows, and no dialog is shown either way.
TEST_P(OtraUnidadTest, ItsRowIsReusedUnlessTheTargetIsAnFP) {
    const QString destino = QString::fromLatin1(GetParam());
    gProgramasSuite().Ventas = {NombreEjecutable()};
    gRazonSocialPorUneg = true;
    gUNegocio = QStringLiteral("   1");
    Cabecera(QStringLiteral("RM"), 0);
    Linea(QStringLiteral("RM"), 1, QStringLiteral("FIL-AIR-01"), QStringLiteral("2"));
    Linea(QStringLiteral("RM"), 2, QStringLiteral("SEP-ACE-01"), QStringLiteral("1"));
    Linea(QStringLiteral("RM"), 3, QStringLiteral("FIL-ACE-01"), QStringLiteral("4"));
    Clave(QStringLiteral("EntregaParcialRemito"), QStringLiteral("NO"));
    Carga(QStringLiteral("RM"), destino);
    const bool fp = destino == QLatin1String("FP");
    EXPECT_EQ(A(2, colart::IdArticulo), fp ? QStringLiteral("SEP-ACE-01") : QStringLiteral("FIL-ACE-01"));
    EXPECT_EQ(A(3, colart::IdArticulo), fp ? QStringLiteral("FIL-ACE-01") : QString());
    EXPECT_EQ(f.MSFlexGrid2->Rows(), fp ? 5 : 4);
    EXPECT_TRUE(dialogos->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Destinos, OtraUnidadTest, ::testing::Values("FC", "FP", "RM"));

// The demo's order of 45 lines, invoiced with 20 lines a sheet.
class HojasTest : public CargaArticulosTest {
protected:
    // Twenty lines a sheet for FC, FP and NC with letter A, and EntregaParcialRemito NO. The names
    // start at "anterior" so a test can see whether the load writes or clears them.
    HojasTest() {
        Clave(QStringLiteral("EntregaParcialRemito"), QStringLiteral("NO"));
        for (const char* tc : {"FC", "FP", "NC"})
            Exec(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CantCopias, CANTLINEAS) VALUES "
                                "('%1', 'A', 1, 20)")
                     .arg(QString::fromLatin1(tc)));
        motor.NPP_Cliente = motor.NPP_IDCpte = QStringLiteral("anterior");
    }
    // Keeps the first cantidad lines of the demo order by deleting the higher sequences.
    static void Lineas(int cantidad) {
        Exec(QStringLiteral(
                 "DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = %1 AND SECUENCIA > %2")
                 .arg(TextoSQL(kPedido), QString::number(cantidad)));
    }
};

TEST_F(HojasTest, AnOrderOfThreeSheetsIsAnnouncedNamedAndCutAtOneSheet) {
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("necesita 3 Hojas"));
    Carga(QStringLiteral("NP"), QStringLiteral("FC"), kPedido);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].text,
              QStringLiteral("Recuerde que para facturar este pedido completo necesita 3 "
                             "Hojas (El sistema tiene configurado 20 por hoja)"));
    EXPECT_EQ(dialogos->Shown()[0].style, vbInformation);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Aviso al operador"));
    EXPECT_EQ(motor.NPP_Cliente, QStringLiteral("000002"));
    EXPECT_EQ(motor.NPP_IDCpte, kPedido);
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 23);
    EXPECT_EQ(A(20, colart::Descripcion), QStringLiteral("Línea 20"));
    EXPECT_EQ(A(21, colart::IdArticulo), QString());
}

TEST_F(HojasTest, FortyLinesAreTwoSheetsAndAFullyReceivedLineIsNotCounted) {
    Lineas(40);
    Exec(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET RECEPCION = -999 WHERE TC = 'NP' AND SECUENCIA = 2"));
    Exec(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET RECEPCION = 0 WHERE TC = 'NP' AND SECUENCIA = 3"));
    dialogos->ExpectMsgBox(vbOK,
                           QStringLiteral("necesita 2 Hojas (El sistema tiene configurado 20 por hoja)"));
    Carga(QStringLiteral("NP"), QStringLiteral("FP"), kPedido);
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 23);
    EXPECT_EQ(A(2, colart::Descripcion), QStringLiteral("Línea 3"));
    EXPECT_EQ(A(20, colart::Descripcion), QStringLiteral("Línea 21"));
}

TEST_F(HojasTest, ACreditNoteHasNoWarningButTheLimit) {
    Exec(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET RECEPCION = -999 WHERE TC = 'NP' AND SECUENCIA = 2"));
    Carga(QStringLiteral("NP"), QStringLiteral("NC"), kPedido);
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(motor.NPP_Cliente, QString());
    EXPECT_EQ(motor.NPP_IDCpte, QString());
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 23);
    EXPECT_EQ(A(2, colart::Descripcion), QStringLiteral("Línea 2"));
}

// With CANTLINEAS 0 for FC all 45 lines load with no box: 47 rows against 23 with the limit.
TEST_F(HojasTest, NoLinesPerSheetMeansNoLimit) {
    Exec(QStringLiteral("UPDATE TA_CONFIG_IMP_CPTE SET CANTLINEAS = 0 WHERE TC = 'FC'"));
    Carga(QStringLiteral("NP"), QStringLiteral("FC"), kPedido);
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 47);
}

// A header without lines leaves the names at "anterior" and the grid at two rows.
TEST_F(HojasTest, AnEmptyArticleListKeepsTheNames) {
    Cabecera(QStringLiteral("NP"), 0);
    Carga(QStringLiteral("NP"), QStringLiteral("FC"));
    EXPECT_EQ(motor.NPP_Cliente, QStringLiteral("anterior"));
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 2);
}

// The NULL quantity raises error 94, answered Abort: the task already loaded stays in the first
// grid, while the OC observation never reaches the third grid, whose row 1 stays blank.
TEST_F(CargaArticulosTest, LeavingOnAnArticleFailureKeepsTheTasksAndLoadsNoOtherConcept) {
    Cabecera(QStringLiteral("FC"), 0);
    Exec(QStringLiteral(
        "INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDTAREA,DESCRIPCION,"
        "HORAS,VALORHORA,VALORHORA_S_IVA,TOTAL) VALUES ('FC','000800000001A',0,1,'0001','Tarea',60,"
        "1,1,1)"));
    Exec(QStringLiteral(
        "INSERT INTO V_MV_CPTE_Observ (TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_OBS,OBSERVACION,IMPORTE,"
        "IMPORTE_S_IVA) VALUES ('FC','000800000001A',0,'OC','Flete',1,1)"));
    Linea(QStringLiteral("FC"), 1, QStringLiteral("FIL-AIR-01"), QStringLiteral("NULL"));
    dialogos->ExpectMsgBox(vbAbort, QStringLiteral("(94)"));
    Carga(QStringLiteral("FC"));
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(1, 0), QStringLiteral("0001"));
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 3);
    EXPECT_EQ(f.MSFlexGrid3->Rows(), 2);
    EXPECT_EQ(f.MSFlexGrid3->TextMatrix(1, 0), QString());
}

// A dialog is answered Ignore, with no text matched; the line still loads with its 10 and the grid
// has three rows.
TEST_F(CargaArticulosTest, AnOrderLineMissingFromTheApplicationViewAnsweredIgnoreKeepsItsQuantity) {
    Cabecera(QStringLiteral("NP"), 0);
    Linea(QStringLiteral("NP"), 1, QStringLiteral("FIL-AIR-01"), QStringLiteral("10"));
    dialogos->ExpectMsgBox(vbIgnore);
    Carga(QStringLiteral("NP"), QStringLiteral("FC"));
    EXPECT_EQ(A(1, colart::Cantidad), QStringLiteral("10"));
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 3);
}

// One line carried from its document: the type and delivery run of its
// header, the line, what was delivered of it (stock moved against it) and
// applied (a later document made from it), the settings and the target.
struct Arrastre {
    const char* nombre;
    const char* tc;
    // IDREPARTO of the header; the cases named for a delivery run use -1.
    int reparto;
    const char* cantidad;
    const char* columnas;  // extra fields of the line
    const char* valores;
    // Quantities moved in stock against the document and invoiced from it; 0 adds no row.
    double entregado, aplicado;
    // The EntregaParcialRemito and DescargaStockRemitos settings, written as SI or NO.
    bool entregaParcial, descargaRemitos;
    const char* destino;
    bool menos98;  // the caller passes IdRepartoRM -98
    // Expected text of the quantity column in row 1.
    const char* cantidadFila;
};

class ArrastreTest : public CargaArticulosTest, public ::testing::WithParamInterface<Arrastre> {
protected:
    // Stock moved against the document.
    static void Entregado(const QString& tc, double cantidad) {
        // Stock moves are stored negative: delivering 4 inserts -4.
        Exec(QStringLiteral("INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDCOMPLEMENTO,TC_ORIGEN,"
                            "IDCOMPROBANTE_ORIGEN,IDARTICULO,CANTIDAD) VALUES ('RM','000800000099A',0,%1,%2,"
                            "'FIL-AIR-01',%3)")
                 .arg(TextoSQL(tc), TextoSQL(kDoc), QString::number(-cantidad)));
    }
    // An invoice made from the document.
    static void Aplicado(const QString& tc, double cantidad) {
        // The invoice's header names the document as its origin through TCORIGEN and
        // COMPROBANTEORIGEN, and holds one line of the article.
        const QString id = QStringLiteral("000800000050A");
        Cabecera(QStringLiteral("FC"), 0, id);
        Exec(QStringLiteral(
                 "UPDATE V_MV_CPTE SET TCORIGEN = %1, COMPROBANTEORIGEN = %2 WHERE IDCOMPROBANTE = %3")
                 .arg(TextoSQL(tc), TextoSQL(kDoc), TextoSQL(id)));
        Linea(QStringLiteral("FC"), 1, QStringLiteral("FIL-AIR-01"), QString::number(cantidad), QString(),
              QString(), id);
    }
};

// The equivalent column keeps CANTIDADUD 10 of sequence 1 whatever the quantity shows, and the
// reparto passed in, 0 or -98, comes back as the header's IDREPARTO.
TEST_P(ArrastreTest, TheQuantityColumnShowsWhatIsStillToCarry) {
    const Arrastre& a = GetParam();
    const QString tc = QString::fromLatin1(a.tc);
    Clave(QStringLiteral("EntregaParcialRemito"),
          a.entregaParcial ? QStringLiteral("SI") : QStringLiteral("NO"));
    Clave(QStringLiteral("DescargaStockRemitos"),
          a.descargaRemitos ? QStringLiteral("SI") : QStringLiteral("NO"));
    Cabecera(tc, a.reparto);
    Linea(tc, 1, QStringLiteral("FIL-AIR-01"), QString::fromLatin1(a.cantidad),
          QString::fromLatin1(a.columnas), QString::fromLatin1(a.valores));
    if (a.entregado != 0) Entregado(tc, a.entregado);
    if (a.aplicado != 0) Aplicado(tc, a.aplicado);
    std::int16_t reparto = a.menos98 ? -98 : 0;
    Carga(tc, QString::fromLatin1(a.destino), kDoc, &reparto);
    EXPECT_EQ(A(1, colart::Cantidad), QString::fromLatin1(a.cantidadFila));
    EXPECT_EQ(A(1, colart::CantidadEquiv), QStringLiteral("10"));
    EXPECT_EQ(reparto, a.reparto);
    EXPECT_TRUE(dialogos->Shown().empty());
}

// Extra columns for the prepared and to-invoice quantities; valores ",7,5" sets 7 prepared and 5
// to invoice.
const char* const kPrep = ",CANTIDADPREPARADA,CANTIDADAFACTURAR";
// Traces: 10 ordered less 4 delivered is 6, less 12 floors at 0, and 4 invoiced also leaves 6; a
// -3 return shows -3 with no target and 3 towards NC; 5 less 2 delivered shows -3 towards NCFP;
// -98 turns 5 into -5; 10 with 7 prepared leaves 3, but 5 to invoice shows 5, and 12 prepared
// gives 0; in run -1, 3 delivered leaves 7 and 4 prepared leaves 6, while runs 3 and 5 keep the
// line's quantity.
INSTANTIATE_TEST_SUITE_P(
    Reglas, ArrastreTest,
    ::testing::Values(
        Arrastre{"PedidoConCuatroEntregados", "NP", -1, "10", "", "", 4, 0, true, false, "FC", false, "6"},
        Arrastre{"PedidoConDoceEntregados", "NP", -1, "10", "", "", 12, 0, true, false, "FC", false, "0"},
        Arrastre{"DevolucionEnRemito", "RM", -1, "-3", "", "", 0, 0, true, false, "", false, "-3"},
        Arrastre{"DevolucionEnNotaDeCredito", "RM", -1, "-3", "", "", 0, 0, true, false, "NC", false, "3"},
        Arrastre{"RemitoEntregadoEnNotaDeCredito", "RM", -1, "5", "", "", 2, 0, true, false, "NCFP", false,
                 "-3"},
        Arrastre{"PedidoAplicadoEnOtroReparto", "NP", 0, "10", "", "", 0, 4, true, false, "FC", false, "6"},
        Arrastre{"MenosNoventaYOcho", "FC", 0, "5", "", "", 0, 0, true, false, "", true, "-5"},
        Arrastre{"FacturaDeOtroReparto", "FC", 3, "7", "", "", 0, 0, true, false, "", false, "7"},
        Arrastre{"FacturaEnReparto", "FC", -1, "10", "", "", 3, 0, true, false, "", false, "7"},
        Arrastre{"PedidoPreparado", "NP", 0, "10", kPrep, ",7,0", 0, 0, false, false, "FC", false, "3"},
        Arrastre{"PedidoAFacturar", "NP", 0, "10", kPrep, ",7,5", 0, 0, false, false, "FC", false, "5"},
        Arrastre{"PedidoSinPreparar", "NP", 0, "10", "", "", 0, 0, false, false, "FC", false, "10"},
        Arrastre{"PedidoPreparadoDeMas", "NP", 0, "10", kPrep, ",12,0", 0, 0, false, false, "FC", false, "0"},
        Arrastre{"OtroTipoEnReparto", "PR", -1, "10", "", "", 3, 0, true, false, "", false, "7"},
        Arrastre{"PreparacionEnReparto", "PR", -1, "10", kPrep, ",4,0", 0, 0, true, true, "", false, "6"},
        Arrastre{"OtroReparto", "PR", 5, "10", kPrep, ",4,0", 0, 0, true, true, "", false, "10"}),
    [](const ::testing::TestParamInfo<Arrastre>& i) { return std::string(i.param.nombre); });

// A delivery-run order whose article is on two of its lines, and on lines of
// another order and of an invoice of the same number: each line carries what
// is still to deliver of its article on this order, at most its own quantity.
TEST_F(CargaArticulosTest, ADeliveryRunOrderCarriesWhatIsStillToDeliverOfEachArticle) {
    // Ordered: FIL-AIR-01 10 + 5 = 15 with 12 delivered, ACE-SIN-20 3 with 1, FIL-ACE-01 4 with 6;
    // the other order's 100 and the invoice's 50 are not counted.
    Clave(QStringLiteral("EntregaParcialRemito"), QStringLiteral("SI"));
    Clave(QStringLiteral("DescargaStockRemitos"), QStringLiteral("NO"));
    const QString np = QStringLiteral("NP"), otro = QStringLiteral("000800000002A");
    Cabecera(np, -1);
    Linea(np, 1, QStringLiteral("FIL-AIR-01"), QStringLiteral("10"));
    Linea(np, 2, QStringLiteral("ACE-SIN-20"), QStringLiteral("3"));
    Linea(np, 3, QStringLiteral("FIL-AIR-01"), QStringLiteral("5"));
    Linea(np, 4, QStringLiteral("FIL-ACE-01"), QStringLiteral("4"));
    Cabecera(np, -1, otro);
    Linea(np, 1, QStringLiteral("FIL-AIR-01"), QStringLiteral("100"), QString(), QString(), otro);
    Cabecera(QStringLiteral("FC"), 0);
    Linea(QStringLiteral("FC"), 1, QStringLiteral("ACE-SIN-20"), QStringLiteral("50"));
    // Each stock row gets its own SECUENCIA, 1 to 4.
    int secuencia = 0;
    for (const auto& [articulo, cantidad] :
         {std::pair{"FIL-AIR-01", 8}, {"FIL-AIR-01", 4}, {"ACE-SIN-20", 1}, {"FIL-ACE-01", 6}})
        Exec(QStringLiteral("INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,TC_ORIGEN,"
                            "IDCOMPROBANTE_ORIGEN,IDARTICULO,CANTIDAD) VALUES ('RM','000800000099A',0,%1,"
                            "'NP',%2,%3,%4)")
                 .arg(++secuencia)
                 .arg(TextoSQL(kDoc), TextoSQL(QString::fromLatin1(articulo)))
                 .arg(-cantidad));
    Carga(np, QStringLiteral("FC"));
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 6);
    const char* const pendiente[] = {"3", "2", "3", "0"};  // 15 - 12, 3 - 1, 15 - 12, all delivered
    for (int fila = 1; fila <= 4; ++fila) {
        EXPECT_EQ(A(fila, colart::Cantidad), QString::fromLatin1(pendiente[fila - 1])) << fila;
        // The equivalent column is not reduced: row n keeps n × 10.
        EXPECT_EQ(A(fila, colart::CantidadEquiv), QString::number(fila * 10)) << fila;
    }
    EXPECT_TRUE(dialogos->Shown().empty());
}

// A number and the grid text NumeroCelda must give for it.
struct CeldaCargaArticulos {
    double valor;
    const char* texto;
};
class NumeroCeldaTest : public ::testing::TestWithParam<CeldaCargaArticulos> {};

// The text is the shortest that keeps fifteen significant digits: 0.1 + 0.2 prints 0.3, 1/3 prints
// fifteen 3s, and -0 prints 0.
TEST_P(NumeroCeldaTest, TheShortestTextOfFifteenDigits) {
    EXPECT_EQ(NumeroCelda(GetParam().valor), QString::fromLatin1(GetParam().texto));
}

// Beyond plain notation an exponent with a sign and two digits is used: 1e15 gives "1E+15" while
// 123456789012345 still prints whole, and 0.00001 gives "1E-05" while 0.0001 does not.
INSTANTIATE_TEST_SUITE_P(Numeros, NumeroCeldaTest,
                         ::testing::Values(CeldaCargaArticulos{6, "6"}, CeldaCargaArticulos{-3, "-3"},
                                           CeldaCargaArticulos{0.1 + 0.2, "0.3"},
                                           CeldaCargaArticulos{-0.0, "0"},
                                           CeldaCargaArticulos{1.0 / 3, "0.333333333333333"},
                                           CeldaCargaArticulos{123456789012345, "123456789012345"},
                                           CeldaCargaArticulos{1e15, "1E+15"},
                                           CeldaCargaArticulos{0.0001, "0.0001"},
                                           CeldaCargaArticulos{0.00001, "1E-05"}));

// Under a Spanish (Argentina) locale the decimal separator is a comma, and TextoADoble reads
// NumeroCelda's output back to the exact value.
TEST(NumeroCeldaRegionalTest, TheRegionalSeparatorIsReadBack) {
    const ConLocale coma(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_EQ(NumeroCelda(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(gUtil().TextoADoble(NumeroCelda(1234.5)), 1234.5);
}

// Every grid number, written under a comma separator, reads back as the same
// number: the lots and positions dialogs read their quantities this way.
class NumeroCeldaComaTest : public ::testing::TestWithParam<CeldaCargaArticulos> {};

TEST_P(NumeroCeldaComaTest, WrittenWithACommaReadsBackTheSame) {
    const ConLocale coma(QLocale(QLocale::Spanish, QLocale::Argentina));
    const QString texto = NumeroCelda(GetParam().valor);
    EXPECT_EQ(texto, QString::fromLatin1(GetParam().texto));
    EXPECT_EQ(gUtil().TextoADoble(texto), GetParam().valor) << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Numeros, NumeroCeldaComaTest,
                         ::testing::Values(CeldaCargaArticulos{2.5, "2,5"},
                                           CeldaCargaArticulos{-3.25, "-3,25"},
                                           CeldaCargaArticulos{1234.5, "1234,5"}, CeldaCargaArticulos{7, "7"},
                                           CeldaCargaArticulos{0.0001, "0,0001"},
                                           CeldaCargaArticulos{0.00001, "1E-05"},
                                           CeldaCargaArticulos{1.5e15, "1,5E+15"},
                                           CeldaCargaArticulos{123456789.125, "123456789,125"}));

}  // namespace
}  // namespace qz::test
