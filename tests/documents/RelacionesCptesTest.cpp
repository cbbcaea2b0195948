// Facts about document types and stored documents: the stock and VAT-book
// signs, automatic lots, follow-up documents, charges and pending deliveries.
#include <QDialog>
#include <utility>
#include <vector>

#include "NumeracionFixture.h"
#include "common/PlanSqlite.h"
#include "documents/ClsCmnCptes.h"

namespace qz::test {
namespace {

class RelacionesCptesTest : public NumeracionTest {
protected:
    // A type with its Signo ("" stores Null) and ES.
    void Tipo(const QString& codigo, const QString& signo, const QString& es) {
        // Signo is spliced into the statement unquoted, so "1", "-1" or "0" are stored as numbers
        // and an empty text as NULL, while the code and ES go through Lit.
        Exec(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO,Signo,ES) VALUES (%1,%2,%3)")
                 .arg(Lit(codigo), signo.isEmpty() ? QStringLiteral("NULL") : signo, Lit(es)));
    }
    // A document made from the work order 000100000123A (complement 0).
    void Derivado(const QString& numero, bool anulada, double importe, int complementoOrigen = 0) {
        // Every derived row is an FC with complement 0 pointing at OT 000100000123A; only its own
        // number, the origin complement, the voided flag (stored as 1 or 0) and the amount vary
        // between calls.
        Exec(QStringLiteral(
                 "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,TCORIGEN,COMPROBANTEORIGEN,"
                 "COMPLEMENTOORIGEN,ANULADA,IMPORTE) VALUES ('FC',%1,0,'OT','000100000123A',%2,%3,%4)")
                 .arg(Lit(numero))
                 .arg(complementoOrigen)
                 .arg(anulada ? 1 : 0)
                 .arg(importe));
    }
    // All stock rows share the document number 000100000001A; an empty origin type or number is
    // stored as NULL, and the quantity defaults to 0 and the article to ACE.
    void Stock(const QString& tc, const QString& lote, const QString& tcOrigen = QString(),
               const QString& origen = QString(), double cantidad = 0, const QString& articulo = "ACE") {
        Exec(QStringLiteral("INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDARTICULO,NROLOTE,TC_ORIGEN,"
                            "IDCOMPROBANTE_ORIGEN,CANTIDAD) VALUES (%1,'000100000001A',%2,%3,%4,%5,%6)")
                 .arg(Lit(tc), Lit(articulo), Lit(lote))
                 .arg(tcOrigen.isEmpty() ? QStringLiteral("NULL") : Lit(tcOrigen),
                      origen.isEmpty() ? QStringLiteral("NULL") : Lit(origen))
                 .arg(cantidad));
    }
    // The object under test; its DebitoProveedor is the only state the tests set on it.
    ClsCmnCptes cptes;
};

// One call of ObtieneSignoComprobante with its inputs and the sign it must return.
struct CasoSigno {
    const char* tc;
    bool libroIva;
    bool debito;
    int esperado;
};

// The table pins the sign for each mix of ES, stored Signo, VAT-book flag and supplier debit: for
// example ND (Signo 1) gives -1 with debit and 1 without, and FC (ES S) gives -1.
TEST_F(RelacionesCptesTest, SignOfATypeByEntryExitTypeAndStoredSign) {
    Tipo("IRX", "", "e");
    Tipo("NC", "", "");
    Tipo("NCC", "", "");
    Tipo("ZZ", "", "");
    Tipo("ND", "1", "");
    Tipo("NCCP", "", "");
    Tipo("OTRO", "-1", "");
    Tipo("CERO", "0", "");
    Tipo("FC", "", "S");
    // The padded codes are deliberate: "NCC " gives 1 where "NCC" gives -1, and "ND " with debit
    // gives 1 where "ND" gives -1.
    const CasoSigno casos[] = {
        {"IRX", false, false, 1}, {"NC", false, false, 1},   {"NCC", false, false, -1},
        {"ZZ", false, false, 1},  {"FC", false, false, -1},  {"ND", true, true, -1},
        {"ND", true, false, 1},   {"NCCP", true, false, -1}, {"OTRO", true, false, -1},
        {"CERO", true, false, 1}, {"ZZ", true, false, 1},    {"NCC ", false, false, 1},
        {"ND ", true, true, 1},   {"NCC", true, false, -1},
    };
    for (const CasoSigno& c : casos) {
        // DebitoProveedor stays on the object between calls, so each case sets it before asking.
        cptes.DebitoProveedor = c.debito;
        EXPECT_EQ(cptes.ObtieneSignoComprobante(c.tc, c.libroIva), c.esperado)
            << c.tc << " " << c.libroIva << " " << c.debito;
    }
    // No message box over all fourteen cases, so every code in the table was found.
    EXPECT_TRUE(boxes->Shown().empty());
}

TEST_F(RelacionesCptesTest, UnknownTypeIsReportedOnceAndGivesZero) {
    boxes->ExpectMsgBox(vbOK, "El Tipo de Comprobante informado no existe en la tabla de comprobantes");
    // The first call drains the log of sent statements, so the later count sees only what
    // ObtieneSignoComprobante sent.
    Enviadas();
    EXPECT_EQ(cptes.ObtieneSignoComprobante(" XX "), 0);
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].style, vbCritical | vbOKOnly);
    EXPECT_EQ(boxes->Shown()[0].title, "Aviso al operador!!!");
    EXPECT_EQ(Enviadas().size(), 1);
    // Once the type is there, the same padded code finds it: an exit, without a word.
    Tipo("XX", "", "S");
    // The padded " XX " now resolves to the stored XX, whose ES S gives -1, and the box count
    // stays at one.
    EXPECT_EQ(cptes.ObtieneSignoComprobante(" XX "), -1);
    EXPECT_EQ(boxes->Shown().size(), 1u);
}

// Lots right-justified to 25 with blanks are the automatic ones; "L-500" is not, so with it alone
// the next lot is "1".
TEST_F(RelacionesCptesTest, AutomaticLotIsTheLargestBlankLedLotPlusOne) {
    Stock("IR", "L-500");
    EXPECT_EQ(cptes.ObtieneLoteAutomatico(), "1");
    // Padding both lots to the same width makes 41 the largest, so the next is 42 and not one
    // after "9".
    Stock("IR", QStringLiteral("41").rightJustified(25, ' '));
    Stock("IR", QStringLiteral("9").rightJustified(25, ' '));
    EXPECT_EQ(cptes.ObtieneLoteAutomatico(), "42");
    EXPECT_EQ(cptes.ObtieneLoteAutomatico(), "42");  // nothing reserved
}

TEST_F(RelacionesCptesTest, ProductionNoteOfAnOrigin) {
    Stock("SPNL", "", "OP", "000100000007A");
    EXPECT_TRUE(cptes.TieneSPNL("OP", "000100000007A"));
    EXPECT_FALSE(cptes.TieneSPNL("OP", "000100000008A"));
    // Quotes in the type and number find nothing, so they do not turn the condition into one that
    // matches every row.
    EXPECT_FALSE(cptes.TieneSPNL("OP'", "x' OR 'a'='a"));
}

TEST_F(RelacionesCptesTest, FollowUpDocumentsCountVoidedOnesOnlyWhenAsked) {
    EXPECT_FALSE(cptes.EstaRelacionadoAOtroComprobante("OT", "000100000123A"));
    EXPECT_EQ(cptes.ObtieneImporteCptesAsociados("OT", "000100000123A"), 0);
    Derivado("000100000001A", true, 100);
    // The only derived document is voided, so without asking for voided ones nothing is related,
    // even with the number padded.
    EXPECT_FALSE(cptes.EstaRelacionadoAOtroComprobante("OT", " 000100000123A "));
    EXPECT_TRUE(cptes.EstaRelacionadoAOtroComprobante("OT", "000100000123A", "0", true));
    EXPECT_FALSE(cptes.EstaRelacionadoAOtroComprobante("OT", "000100000123A", "1", true));
    Derivado("000100000002A", false, 250.5);
    // This row points at origin complement 1, so it is outside the relation query for complement 0
    // but still counted by the amount below.
    Derivado("000100000003A", false, 1000, 1);
    Enviadas();
    EXPECT_TRUE(cptes.EstaRelacionadoAOtroComprobante("OT", "000100000123A"));
    // The exact statement sent: origin type, number and complement "0", with voided documents
    // excluded.
    EXPECT_EQ(Enviadas().value(0),
              "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TCORIGEN = 'OT' AND COMPROBANTEORIGEN = "
              "'000100000123A' AND COMPLEMENTOORIGEN = '0'  AND ANULADA = 0");
    // 250.5 + 1000 = 1250.5: the voided 100 is left out, the complement-1 document is included.
    EXPECT_EQ(cptes.ObtieneImporteCptesAsociados("OT", "000100000123A"), 1250.5);
}

TEST_F(RelacionesCptesTest, AppliedChargesOfAnAccount) {
    Exec("INSERT INTO V_MV_CargosAplicados (CUENTA,SALDO) VALUES ('000007',100.25)");
    Exec("INSERT INTO V_MV_CargosAplicados (CUENTA,SALDO) VALUES ('000007',-20)");
    // 100.25 + (-20) = 80.25; the padded account still matches, and an account with no rows gives
    // 0.
    EXPECT_EQ(cptes.ImporteCargosReales(" 000007 "), 80.25);
    EXPECT_EQ(cptes.ImporteCargosReales("000008"), 0);
}

TEST_F(RelacionesCptesTest, ChargesWindowGetsCustomerAndPlateThenShowsModally) {
    QDialog ventana;
    // The scripted modal checks that both properties were set on the dialog before it was shown.
    boxes->ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.property("Cliente").toString(), "000007");
        EXPECT_EQ(d.property("Matricula").toString(), "AB123CD");
        return 0;
    });
    cptes.ControlDeCargosReales(ventana, "000007", "AB123CD");
}

struct CasoReparto {
    // Ordered quantity; a negative value means no order line is inserted.
    double pedido;  // < 0: no order line
    double entregado;
    double pendiente;
};

TEST_F(RelacionesCptesTest, PendingDeliveryOfAnOrderLine) {
    const CasoReparto casos[] = {{10, 4, 6}, {10, 12, 0}, {-1, 3, 0}};
    int n = 0;
    for (const CasoReparto& c : casos) {
        // Each case gets its own article, so earlier cases' rows do not add into later sums.
        const QString articulo = QStringLiteral("ART-%1").arg(++n);
        if (c.pedido >= 0)
            Exec(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDARTICULO,CANTIDAD) VALUES "
                                "('NP','000100000050A',%1,%2)")
                     .arg(Lit(articulo))
                     .arg(c.pedido));
        // The delivery is a stock row with a negative quantity, and the applied quantity must come
        // back positive as delivered.
        Stock("RM", "", "NP", "000100000050A", -c.entregado, articulo);
        double aplicado = -1;
        EXPECT_EQ(cptes.CantRepartoPend("NP", " 000100000050A ", articulo, &aplicado), c.pendiente) << n;
        EXPECT_EQ(aplicado, c.entregado) << n;
    }
    // An unknown document gives 0; the applied-quantity pointer may be omitted.
    EXPECT_EQ(cptes.CantRepartoPend("NP", "000100000099A", "ART-1"), 0);
}

// The ordered quantity is the sum of the article's lines of that document
// alone, matched without regard to case.
TEST_F(RelacionesCptesTest, TheOrderedQuantitySumsTheArticleOnTheDocumentsOwnLines) {
    const auto linea = [](const char* tc, const char* numero, const char* articulo, double cantidad) {
        Exec(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDARTICULO,CANTIDAD) VALUES "
                            "(%1,%2,%3,%4)")
                 .arg(Lit(tc), Lit(numero), Lit(articulo))
                 .arg(cantidad));
    };
    linea("NP", "000100000050A", "ART-1", 10);
    linea("NP", "000100000050A", "art-1", 5);
    linea("NP", "000100000050A", "ART-2", 3);
    linea("NP", "000100000051A", "ART-1", 100);  // another order
    linea("FC", "000100000050A", "ART-1", 50);   // another type, the same number
    Stock("RM", "", "NP", "000100000050A", -12, "ART-1");
    double aplicado = -1;
    // Ordered 10 + 5 = 15 from the two spellings of ART-1 on this NP alone, minus 12 delivered,
    // leaves 3; the other order and the FC are ignored.
    EXPECT_EQ(cptes.CantRepartoPend("NP", "000100000050A", "ART-1", &aplicado), 3);
    EXPECT_EQ(aplicado, 12);
    // Type and article in other cases still match the NP line of ART-2, which has nothing
    // delivered, so 3 stays pending.
    EXPECT_EQ(cptes.CantRepartoPend("np", "000100000050A", "Art-2"), 3);
    EXPECT_EQ(cptes.CantRepartoPend("NP", "000100000051A", "ART-2"), 0);
}

// A delivery-run load asks for each line's pending delivery: both its reads
// go straight to the document's rows of the article through an index, never
// walking a table, a view or all the rows of the article (a load would then
// grow with the square of its lines, or with other documents' rows).
TEST_F(RelacionesCptesTest, ThePendingDeliveryOfALineIsFoundByDocumentAndArticle) {
    // Clearing the log first means only the two reads of this call are inspected.
    enviadas.clear();
    cptes.CantRepartoPend("NP", "000100000050A", "ART-1");
    const QStringList leidas = enviadas;
    ASSERT_EQ(leidas.size(), 2);
    for (const QString& sentencia : leidas) {
        // Each statement's query plan must be non-empty, and every step an index SEARCH on
        // IDCOMPROBANTE with IDARTICULO bound.
        const QStringList pasos = PlanSqlite(sentencia);
        ASSERT_FALSE(pasos.isEmpty()) << sentencia.toStdString();
        for (const QString& paso : pasos)
            EXPECT_TRUE(paso.startsWith(QLatin1String("SEARCH")) &&
                        paso.contains(QLatin1String("IDCOMPROBANTE")) &&
                        paso.contains(QLatin1String("IDARTICULO=?")))
                << sentencia.toStdString() << "\n"
                << pasos.join('\n').toStdString();
    }
}

}  // namespace
}  // namespace qz::test
