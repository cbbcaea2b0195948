// The print of a document by its type, through the report capture: report,
// sort field, selection, formulas, sub-reports, destination and printer of
// each print; the accounting entries and the order tickets through the seams.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/ReporteCaptura.h"
#include "printing/ImprimirComprobante.h"
#include "startup/ErrorLog.h"

namespace qz::test::imprimir_comprobante {
namespace {

// The same minimal definition is written for every file, so only which files print, and with what,
// tell the cases apart.
const char* const kDefinicion =
    R"({"titulo": "Prueba", "datos": {"tabla": "V_MV_CPTE"}, "detalle": {"alto": 5, "elementos": []}})";

// What a caller passes, as both callers of the program pass it unless a case says otherwise.
struct Llamada {
    QString tc = "OT";
    QString id = "000100000123X";
    QString modelo = "OT";
    QString formulario;
    bool unaCopia = false;
    bool esContable = false;
    std::int16_t destino = -1;
    // One empty entry stands for "no sort field given"; the print fills in a default and writes it
    // back.
    QStringList orden{QString()};
    QStringList adicionales{QString()};
    QString seleccion;
};

class ImprimirComprobanteTest : public ::testing::Test {
protected:
    ProgramDb db;
    TempFolder programa;
    TempFolder pdfs;
    ScopedDialogs dialogs;
    CapturaReporte* captura = nullptr;
    std::unique_ptr<SalidaReporte> previa;
    // The seams are saved at construction and put back in TearDown, so a test that replaces one
    // does not leak it.
    EnlacesComprobante enlacesPrevios = EnlacesImpresionComprobante();

    void SetUp() override {
        // Every report file a case may ask for exists, unless a test removes one.
        for (const char* f :
             {"OrdenTrabajo", "OrdenCopia", "Stock", "COMANDA", "RETIGAN", "FCC-A", "RP_CPTESER",
              "RP_CpteObs", "OPG-X", "OPGSR", "OP-X", "opSub", "Sonda", "COMANDA_BAR", "COMANDA_COCINA"}) {
            QFile file(programa.File(QString::fromLatin1(f) + ".rpt"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kDefinicion);
        }
        // The capture replaces the report output; captura keeps a raw pointer to read its calls
        // while the installed holder owns it.
        previa = SetSalidaReporte(std::unique_ptr<SalidaReporte>(captura = new CapturaReporte(pdfs.Path())));
        gReporte() = ClsReporte();
        gReporte().CarpetaPrograma = programa.Path();
        // The selection translator returns an empty SeleccionSQL for any input.
        gReporte().TraductorSeleccion = [](const QString&, const QStringList&, const QStringList&) {
            return SeleccionSQL{};
        };
        // Company data the header formulas are built from; the telephone and CUIT carry blanks to
        // be trimmed.
        for (const auto& [clave, valor] :
             std::initializer_list<std::pair<const char*, const char*>>{{"NOMBRE", "Talleres O'Higgins"},
                                                                        {"CALLE", "Av. Mitre"},
                                                                        {"NUMERO", "1234"},
                                                                        {"PISO", "2"},
                                                                        {"Departamento", "B"},
                                                                        {"LOCALIDAD", "Lanús"},
                                                                        {"CPOSTAL", "1824"},
                                                                        {"TELEFONO", " 4555-1234 "},
                                                                        {"CONDIVA", "1"},
                                                                        {"CUIT", " 30-12345678-9"}})
            Configura(QString::fromUtf8(clave), QString::fromUtf8(valor));
        Sql("INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES ('1', 'Responsable Inscripto')");
        // The type's system in V_TA_CPTE: the Stock and CONTABLE types take their own report and
        // entry paths.
        Sql("INSERT INTO V_TA_CPTE (CODIGO, SISTEMA) VALUES ('OT', 'Ventas')");
        Sql("INSERT INTO V_TA_CPTE (CODIGO, SISTEMA) VALUES ('AJP', 'Stock')");
        Sql("INSERT INTO V_TA_CPTE (CODIGO, SISTEMA) VALUES ('CONT', 'CONTABLE')");
        // Report names join the type and the id's letter; OT-A has a second file for the copies
        // after the first.
        Reportes("OT-X", "OrdenTrabajo", "");
        Reportes("OT-A", "OrdenTrabajo", "OrdenCopia");
        Reportes("STK5", "Stock", "");
        Reportes("FCC-A", "FCC-A", "");
        Reportes("OPG-X", "OPG-X", "");
        Reportes("OP-X", "OP-X", "");
    }
    void TearDown() override {
        SetSalidaReporte(std::move(previa));
        gReporte() = ClsReporte();
        EnlacesImpresionComprobante() = enlacesPrevios;
    }

    static void Sql(const QString& sql) { gConexion().EjecutarSQL(sql); }
    static void Configura(const QString& clave, const QString& valor) {
        Sql("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (" + TextoSQL(clave) + ", " +
            TextoSQL(valor) + ")");
    }
    static void Reportes(const QString& nombre, const QString& archivo, const QString& archivo2) {
        Sql("INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES (" +
            TextoSQL(nombre) + ", " + TextoSQL(archivo) + ", " + TextoSQL(archivo2) + ", '', '')");
    }
    // One shared settings row (USUARIO NULL) for a type and letter, always with 30 lines.
    static void Ajustes(const QString& tc, const QString& letra, const QString& impresora, int copias,
                        const QString& destino) {
        Sql("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, Impresora, CantCopias, CANTLINEAS, "
            "DestinoDefault) VALUES (" +
            TextoSQL(tc) + ", " + TextoSQL(letra) + ", NULL, " + TextoSQL(impresora) + ", " +
            QString::number(copias) + ", 30, " + TextoSQL(destino) + ")");
    }

    // sinFiltro and fecha are locals because the call takes them by reference.
    void Imprime(Llamada& c) {
        bool sinFiltro = false;
        QString fecha;
        ImprimirComprobante(c.tc, c.id, "0", c.modelo, c.orden, c.seleccion, c.adicionales, c.destino,
                            sinFiltro, fecha, c.formulario, c.esContable, c.unaCopia);
    }

    const std::vector<LlamadaReporte>& Prints() const { return captura->Llamadas(); }
    // File name without folder or extension, so cases compare as "OrdenTrabajo".
    static QString Archivo(const LlamadaReporte& l) { return QFileInfo(l.Archivo).completeBaseName(); }

    // The formulas still assigned in the component: a closing call drops them.
    QStringList FormulasVigentes() {
        // Sonda is printed with no formulas of its own, so its recorded formulas are the ones
        // still assigned.
        gReporte().ImprimirReporte("Sonda", {}, {}, {});
        return Prints().back().Formulas;
    }
};

struct Caso {
    const char* nombre;
    const char* tc;
    const char* modelo;
    const char* formulario;
    bool unaCopia;
    const char* ajustes;  // settings of the type: printer, copies, destination ("-": no row)
    int copias;
    const char* destinoDefault;
    const char* archivos;     // the files printed, joined by ","
    const char* subreportes;  // of the last print, joined by ","
    int destino;              // the code the caller gets back
    const char* impresora;    // as the component holds it at the print
};

// One settings row per type and letter the cases use; the configuration key turns on the payments
// sub-report for OPG.
TEST_F(ImprimirComprobanteTest, CasosPorTipoYDestino) {
    Ajustes("OT", "X", "Laser1|LPT1", 1, "Impresora");
    Ajustes("OT", "A", "", 6, "Pantalla");
    Ajustes("AJP", "X", "Laser1", 1, "Pantalla");
    Ajustes("PE", "X", "Laser1", 1, "Impresora");
    Ajustes("PG", "X", "", 3, "Pantalla");
    Ajustes("FCC", "A", "", 1, "pantalla");
    Ajustes("OPG", "X", "", 1, "Ninguno");
    Ajustes("OP", "X", "", 1, "E-M@ail");
    Configura("ImpresionPagosConSubReporte", "SI");
    const Caso casos[] = {
        {"OT", "OT", "OT", "", false, "X", 0, "", "OrdenTrabajo", ",,", 1, "Laser1"},
        {"stock", "AJP", "AJP", "", false, "X", 0, "", "Stock", ",,", 0, ""},
        {"six copies", "OT", "OT", " TODOS ", false, "A", 0, "",
         "OrdenTrabajo,OrdenCopia,OrdenCopia,OrdenCopia,OrdenCopia,OrdenCopia", ",,", 0, ""},
        {"one copy", "OT", "OT", "", true, "A", 0, "", "OrdenTrabajo", ",,", 0, ""},
        {"named form", "OT", "OT", "OrdenCopia", false, "A", 0, "", "OrdenCopia", ",,", 0, ""},
        {"PEC", "PEC", "PEC", "", false, "X", 0, "", "COMANDA", ",,", 1, "Laser1"},
        {"RETIGAN", "PG", "RETIGAN", "", false, "X", 0, "", "RETIGAN", ",,", 0, ""},
        {"observations", "FCC", "FCC", "", false, "A", 0, "", "FCC-A", "RP_CPTESER,,RP_CpteObs", 0, ""},
        {"payments", "OPG", "OPG", "", false, "X", 0, "", "OPG-X", "OPGSR,,", 0, ""},
        {"OP", "OP", "OP", "", false, "X", 0, "", "OP-X", "opSub,,", 2, ""},
    };
    // Each case starts from a fresh component, so nothing assigned in the previous case is seen.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        gReporte() = ClsReporte();
        gReporte().CarpetaPrograma = programa.Path();
        gReporte().TraductorSeleccion = [](const QString&, const QStringList&, const QStringList&) {
            return SeleccionSQL{};
        };
        const size_t antes = Prints().size();
        Llamada c;
        c.tc = k.tc;
        c.modelo = k.modelo;
        c.formulario = k.formulario;
        c.unaCopia = k.unaCopia;
        // The id ends in the case's letter, which selects the settings row: "000100000123" + "A"
        // uses the OT-A row with 6 copies.
        c.id = QString("00010000012") + "3" + k.ajustes;
        Imprime(c);
        QStringList archivos;
        for (size_t i = antes; i < Prints().size(); ++i) archivos << Archivo(Prints()[i]);
        EXPECT_EQ(archivos.join(","), k.archivos);
        // Asserted before the checks below read Prints().back(), so they only look at a print of
        // this case.
        ASSERT_GT(Prints().size(), antes);
        EXPECT_EQ(Prints().back().Subreportes.join(","), k.subreportes);
        EXPECT_EQ(Prints().back().Destino, k.destino);
        EXPECT_EQ(Prints().back().Impresora, k.impresora);
        EXPECT_EQ(c.destino, k.destino);
        EXPECT_TRUE(FormulasVigentes().isEmpty());  // the closing call was made
    }
}

TEST_F(ImprimirComprobanteTest, OrdenDeTrabajoLlevaLasFormulasDelEncabezadoYLaSeleccion) {
    // Blanks around both parts: "Laser1" and "LPT1" come out trimmed, into the device and the
    // port.
    Ajustes("OT", "X", " Laser1 | LPT1 ", 1, "Impresora");
    Llamada c;
    c.adicionales = {"Extra= 'uno'"};
    Imprime(c);
    ASSERT_EQ(Prints().size(), 1u);
    const LlamadaReporte& p = Prints()[0];
    // Street, number, floor and department give "Av. Mitre 1234  2 B", two blanks before the
    // floor; the caller's extra formulas come last.
    EXPECT_EQ(p.Formulas,
              QStringList({"NombreEmpresa = 'Talleres O'Higgins'", "Direccion = 'Av. Mitre 1234  2 B'",
                           "Localidad= 'Lanús'", "CodigoPostal= '1824'", "Telefono= 'Telefono:4555-1234'",
                           "Condicion IVA= 'IVA:Responsable Inscripto'", "CUIT= 'CUIT:30-12345678-9'",
                           "Extra= 'uno'"}));
    // The one empty sort entry is replaced by the ID field, and the same list is written back into
    // c.orden.
    EXPECT_EQ(p.CamposOrden, QStringList{"+{Aux_Mv_Cpte.ID}"});
    EXPECT_EQ(c.orden, QStringList{"+{Aux_Mv_Cpte.ID}"});
    EXPECT_TRUE(
        p.FormulaSeleccion.startsWith(" {V_MV_CPTE.TC} = 'OT' AND {V_MV_CPTE.IDCOMPROBANTE} = "
                                      "'000100000123X'"))
        << p.FormulaSeleccion.toStdString();
    // The selection formula is also written back to the caller.
    EXPECT_EQ(c.seleccion, p.FormulaSeleccion);
    EXPECT_EQ(p.Impresora, "Laser1");
    EXPECT_EQ(gReporte().DispositivoImpresora, "Laser1");
    EXPECT_EQ(gReporte().PuertoImpresora, "LPT1");
}

TEST_F(ImprimirComprobanteTest, TercerosYLiquidacionImprimenElEncabezadoComoFormulas) {
    Ajustes("LQ", "X", "", 1, "Pantalla");
    // The test registers RP_Liq_Com, the report the LQ type prints; its company formula is named
    // "Empresa", not "NombreEmpresa".
    Reportes("RP_Liq_Com", "OrdenTrabajo", "");
    Llamada c;
    c.tc = "LQ";
    Imprime(c);
    ASSERT_EQ(Prints().size(), 1u);
    EXPECT_TRUE(Prints()[0].Formulas.contains("Empresa='Talleres O'Higgins'"));
    EXPECT_TRUE(Prints()[0].Formulas.contains("Direccion = 'Av. Mitre 1234  2 B'"));
}

TEST_F(ImprimirComprobanteTest, SelectivoYControladorFiscalNoImprimen) {
    struct {
        const char* destino;
        const char* diferido;  // the deferred-printing program's name in the configuration
        size_t prints;
    } casos[] = {{"Selectivo", "", 0},
                 {"Controlador Fiscal:", "", 0},
                 {"controlador fiscal:", "otro", 0},
                 {"Controlador Fiscal:", nullptr, 1}};
    // Either destination prints nothing, whatever its case, unless the deferred-printing key holds
    // this executable's upper-cased name (the nullptr row), when the fiscal one prints once.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.destino);
        Sql("DELETE FROM TA_CONFIG_IMP_CPTE");
        Ajustes("OT", "X", "", 1, k.destino);
        Sql("DELETE FROM TA_CONFIGURACION WHERE CLAVE = " + TextoSQL(kClaveImpresionDiferida));
        Configura(kClaveImpresionDiferida, k.diferido ? QString(k.diferido) : NombreEjecutable().toUpper());
        const size_t antes = Prints().size();
        // Destino starts at 1 to show the call resets it to 0 even when nothing prints.
        gReporte().Destino = 1;
        Llamada c;
        Imprime(c);
        EXPECT_EQ(Prints().size() - antes, k.prints);
        EXPECT_EQ(c.destino, 0);
        EXPECT_EQ(gReporte().Destino, 0);
        EXPECT_TRUE(FormulasVigentes().isEmpty());
    }
}

TEST_F(ImprimirComprobanteTest, UnaComanderaRecibeElTicketAunqueHayaFormulario) {
    struct Ticket {
        QString tc, id, texto;
        bool cocina, barra;
    };
    std::vector<Ticket> tickets;
    // The order-printer seam records its arguments instead of printing.
    EnlacesImpresionComprobante().ImprimeEnComandera = [&](QString& tc, QString& id, QString& texto,
                                                           bool& cocina, bool& barra) {
        tickets.push_back({tc, id, texto, cocina, barra});
    };
    struct {
        const char* tc;
        const char* pasa;
        bool cocina, barra;
    } casos[] = {{"PEBA", "PE", false, true},
                 {"PECO", "PE", true, false},
                 {"PEX", "PE", false, false},
                 {"OT", "OT", false, false}};
    // PEBA and PECO pass as PE with the bar or the kitchen flag; PEX passes as PE and OT
    // unchanged, both with neither flag.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tc);
        // The destination names an order printer, so the form named below is not printed as a
        // report.
        Ajustes(k.tc, "X", "", 1, "Comandera : Barra1");
        tickets.clear();
        Llamada c;
        c.tc = k.tc;
        c.formulario = "OrdenTrabajo";
        Imprime(c);
        ASSERT_EQ(tickets.size(), 1u);
        EXPECT_EQ(tickets[0].tc, k.pasa);
        EXPECT_EQ(tickets[0].id, "000100000123X");
        EXPECT_EQ(tickets[0].texto, "Comandera : Barra1");
        EXPECT_EQ(tickets[0].cocina, k.cocina);
        EXPECT_EQ(tickets[0].barra, k.barra);
        EXPECT_TRUE(Prints().empty());
    }
}

TEST_F(ImprimirComprobanteTest, UnArchivoQueFaltaSeAvisaYSigueLaCopiaSiguiente) {
    Ajustes("OT", "A", "", 3, "Pantalla");
    // Copy 3 uses OrdenTrabajo, while copy 2 would use OrdenCopia, removed below.
    Sql("UPDATE TA_REPORTES SET Archivo3 = 'OrdenTrabajo' WHERE NOMBRE = 'OT-A'");
    QFile::remove(programa.File("OrdenCopia.rpt"));
    dialogs->ExpectMsgBox(1, "OrdenCopia");  // the report lookup's own warning
    dialogs->ExpectMsgBox(1, "No se encuentra el Formulario ");
    Llamada c;
    c.id = "000100000123A";
    Imprime(c);
    // Of 3 copies, the first and third print; the second, whose file is missing, is warned about
    // and skipped.
    ASSERT_EQ(Prints().size(), 2u);
    EXPECT_EQ(Archivo(Prints()[0]), "OrdenTrabajo");
    EXPECT_EQ(Archivo(Prints()[1]), "OrdenTrabajo");
    EXPECT_EQ(dialogs->Shown().back().title, "Atención");
    EXPECT_EQ(dialogs->Shown().back().style, 64);

    dialogs->ExpectMsgBox(1, "OrdenCopia");
    dialogs->ExpectMsgBox(1, "No se encuentra el Formulario Falta");
    // A named form that does not exist prints nothing at all.
    c.formulario = "Falta";
    Imprime(c);
    EXPECT_EQ(Prints().size(), 2u);
}

TEST_F(ImprimirComprobanteTest, SinOrdenSeAvisaElErrorYAbandonarNoCierra) {
    Ajustes("OT", "X", "", 1, "Pantalla");
    // Formulas assigned before the call; they survive only if no closing call is made.
    gReporte().AsignaFormulas({"Marca='1'"});
    dialogs->ExpectMsgBox(3, "Subíndice");
    Llamada c;
    // An empty sort list, unlike one empty entry, makes the print fail with the subscript error.
    c.orden.clear();
    Imprime(c);
    EXPECT_TRUE(Prints().empty());
    EXPECT_EQ(FormulasVigentes(), QStringList{"Marca='1'"});
}

// Replaces the entry-printing seam with a recorder; fallas makes its first calls throw.
class AsientosTest : public ImprimirComprobanteTest {
protected:
    struct Asiento {
        QString tc, sucursal, numero, letra, mes, asiento;
        QVariant periodo;
        bool centroCosto, pantalla;
    };
    std::vector<Asiento> asientos;
    int fallas = 0;

    void SetUp() override {
        ImprimirComprobanteTest::SetUp();
        EnlacesImpresionComprobante().ImprimeAsiento = [this](QString& tc, QString& s, QString& n, QString& l,
                                                              QString& m, QString& a, QVariant& p, bool& cc,
                                                              bool& pantalla) {
            // Worked: with fallas 1 the test reads 1, decrements to 0 and throws once; later calls
            // record.
            if (fallas > 0 && fallas--) throw VbError(kErrObjectClosed, "falla de prueba");
            asientos.push_back({tc, s, n, l, m, a, p, cc, pantalla});
        };
        // Each type gets three rows numbered 1, 2 and 2, which group to two entries.
        for (const char* tc : {"CONT", "NCPE", "RN", "OT"})
            for (const char* fila : {"1, 7, 2024", "2, 7, 2024", "2, 7, 2024"})
                Sql(QString("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], "
                            "MES_OPERATIVO, PERIODO, FECHA) VALUES ('%1', '0001', '00000123', 'X', %2, "
                            "'15/07/2024')")
                        .arg(tc, fila));
    }
};

TEST_F(AsientosTest, LosTiposContablesImprimenSusAsientosEnPantalla) {
    struct {
        const char* tc;
        bool esContable;
        const char* formulario;
        bool centroCosto;
    } casos[] = {{"CONT", false, "", false},
                 {"NCPE", false, "ASIENTOS CON CENTRO DE COSTO", true},
                 {"RN", false, "Asientos con Centro de Costo", true},
                 {"OT", true, "Todos", false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tc);
        asientos.clear();
        gReporte().AsignaFormulas({"Marca='1'"});
        Llamada c;
        c.tc = k.tc;
        c.esContable = k.esContable;
        c.formulario = k.formulario;
        bool sinFiltro = false;
        QString fecha = "15/07/2024";
        ImprimirComprobante(c.tc, c.id, "0", c.modelo, c.orden, c.seleccion, c.adicionales, c.destino,
                            sinFiltro, fecha, c.formulario, c.esContable, c.unaCopia);
        // The flag comes back true whichever way the type was found to be accounting.
        EXPECT_TRUE(c.esContable);
        ASSERT_EQ(asientos.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(asientos[i].tc, k.tc);
            EXPECT_EQ(asientos[i].sucursal + asientos[i].numero + asientos[i].letra, "000100000123X");
            EXPECT_EQ(asientos[i].mes, "7");
            EXPECT_EQ(asientos[i].periodo.toString(), "2024");
            EXPECT_EQ(asientos[i].centroCosto, k.centroCosto);
            EXPECT_TRUE(asientos[i].pantalla);
        }
        // 1 + 2 = 3: the repeated entry 2 is printed once.
        EXPECT_EQ(asientos[0].asiento.toInt() + asientos[1].asiento.toInt(), 3);
        EXPECT_EQ(c.destino, -1);  // no destination, setting or closing call of its own
        EXPECT_EQ(FormulasVigentes(), QStringList{"Marca='1'"});
    }
}

TEST_F(AsientosTest, ReintentarRepiteTodaLaImpresionDeAsientos) {
    fallas = 1;
    // The seam's error is answered with 4 and the whole entry print starts over; the failing call
    // recorded nothing, so two entries remain.
    dialogs->ExpectMsgBox(4, "falla de prueba");
    Llamada c;
    c.tc = "CONT";
    bool sinFiltro = false;
    QString fecha = "15/07/2024";
    ImprimirComprobante(c.tc, c.id, "0", c.modelo, c.orden, c.seleccion, c.adicionales, c.destino, sinFiltro,
                        fecha, c.formulario, c.esContable, c.unaCopia);
    EXPECT_EQ(asientos.size(), 2u);
}

TEST_F(AsientosTest, LosValoresVanComoLiterales) {
    QStringList sentencias;
    // Every statement run on the connection is collected to check the SQL text.
    gConexion().Conexion()->SetStatementTrace([&](const QString& s) { sentencias << s; });
    QString tc = "CO'NT";
    QString id = "000100000123X";
    QString fecha = "15/07/2024";
    bool cc = false;
    // Worked: "000100000123X" splits into SUCURSAL '0001', NUMERO '00000123' and LETRA 'X', and
    // the apostrophe in the type is doubled.
    ImprimirAsientosComprobante(tc, id, fecha, cc);
    gConexion().Conexion()->SetStatementTrace(nullptr);
    // No rows match 'CO''NT', so no entry is printed.
    EXPECT_TRUE(asientos.empty());
    EXPECT_TRUE(
        sentencias.join("\n").contains("WHERE TC='CO''NT' AND SUCURSAL='0001' AND NUMERO='00000123' AND "
                                       "LETRA='X' AND FECHA='15/07/2024' GROUP BY"))
        << sentencias.join("\n").toStdString();
}

}  // namespace
}  // namespace qz::test::imprimir_comprobante
