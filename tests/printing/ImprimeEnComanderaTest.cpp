// Order tickets on a pseudo-terminal pair made by socat: the bytes the printer
// receives for customer, kitchen and bar tickets, the two-line layout, the
// rounding of line amounts, and the messages when no printer or port answers.
#include <gtest/gtest.h>

#include <QFile>

#include "common/ConLocale.h"
#include "common/EntornoPrevio.h"
#include "common/ParSerie.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsIni.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/CodigoAnsi.h"
#include "platform/services/Dialogs.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/ReporteCaptura.h"
#include "platform/services/ReporteSalida.h"
#include "printing/Comanderas.h"
#include "printing/ComanderasTicket.h"
#include "printing/FrmMvVentas.h"
#include "printing/ImprimirComprobante.h"
#include "startup/IniciaSesion.h"

namespace qz::test {
namespace {

// The tests read the port up to this sequence, which ends every complete ticket.
const QByteArray kCorte("\x1D\x56\x00", 3);
// Document key of the fixture rows; its trailing X matches the 'X' letter of the settings row in
// the bar-order test.
const QString kId = "000100000078X";
// 90 characters: three lines of 27 print and the last 9 ("123456789") are lost.
const QString kLarga = QString("Flan casero con dulce de le") + "che y crema batida con frut" +
                       "illas y nueces de los valle" + "123456789";

// The stream a printer receives, built row by row as the ticket layout lists it.
struct Flujo {
    // The bytes appended so far; each builder returns *this so rows chain in print order.
    QByteArray bytes;
    // Appends the two mode commands the tickets put before a block, with n and m as their argument
    // bytes.
    Flujo& Modo(int n, int m) {
        bytes += QByteArray("\x1B!") + char(n) + '\r' +
                 QByteArray(
                     "\x1B"
                     "a") +
                 char(m);
        return *this;
    }
    // Text goes through TextoAAnsi, so accented letters reach the printer as ANSI bytes; each row
    // ends with a line feed.
    Flujo& Linea(const QString& texto = QString()) {
        bytes += TextoAAnsi(texto) + '\n';
        return *this;
    }
    // A priced item: the text in a column of 24, then "$ " and the amount.
    Flujo& Item(const QString& texto, const QString& importe) {
        // Worked: "Ensalada" with "320.00 " gives 8 letters, 16 blanks, "$ " and a 7-wide amount,
        // 33 characters in all.
        return Linea(texto.left(24).leftJustified(24) + "$ " + importe);
    }
    Flujo& Corte() {
        bytes += kCorte;
        return *this;
    }
};

// One printer record of this station; switches "S" unless given.
struct Comandera {
    QString nombre = "Salon";
    QString puerto = "COM7";
    QString titulo{}, subtitulo{};
    QString pie = "Gracias por su visita";
    // Two-line layout switch; the lowercase "s" in one test also turns it on.
    QString dosLineas = "N";
    // Written to all five switch positions of the record; "N" drops the title, address, document
    // and client rows and the foot text.
    QString imprime = "S";
};

// Builds one fixed-length record of Comanderas.cfg: a blank-filled buffer with each text written
// over it at its byte offset. The key at offset 0 is this machine and Windows user, so the record
// is read as this station's.
QByteArray RegistroImprimeEnComandera(const Comandera& c) {
    QByteArray r(kLargoRegistroComandera, ' ');
    const auto pon = [&](int desde, const QString& texto) {
        const QByteArray b = TextoAAnsi(texto);
        r.replace(desde, b.size(), b);
    };
    pon(0, gEstacion().NombreMaquina() + "|" + gEstacion().UsuarioWindows());
    pon(254, c.nombre);
    pon(404, c.puerto);
    // One value fills all five switch offsets, so a case can only turn them all on or all off.
    for (int marca : {411, 562, 713, 714, 715}) pon(marca, c.imprime);
    pon(412, c.titulo);
    pon(563, c.subtitulo);
    pon(716, c.pie);
    pon(907, c.dosLineas);
    return r;
}

class ImprimeEnComanderaTest : public ::testing::Test {
protected:
    // The data and temp folders, the printer folder and the clock are all repointed in SetUp, and
    // locale C makes amounts print with a dot.
    EntornoPrevio datos{"QZ_DATA_DIR"};
    EntornoPrevio temp{"TEMP"};
    ConLocale locale{QLocale::c()};
    ProgramDb db;
    TempFolder carpeta;
    ScopedDialogs dialogs;

    void SetUp() override {
        qputenv("QZ_DATA_DIR", carpeta.Path().toUtf8());
        qputenv("TEMP", carpeta.Path().toUtf8());
        CarpetaComanderas() = carpeta.Path();
        // A fixed clock makes the date-and-time row of every header predictable.
        SetClock([] { return QDateTime(QDate(2026, 12, 13), QTime(21, 5, 42)); });
        // COM7 and COM9 map in the INI to files in the test folder; a ParSerie opened on one of
        // them is the printer that port reaches.
        Mapea(7, carpeta.File("com7"));
        Mapea(9, carpeta.File("com9"));
        for (const auto& [clave, valor] :
             std::initializer_list<std::pair<QString, QString>>{{"NOMBRE", "La Esquina"},
                                                                {"CALLE", "Av. Mitre"},
                                                                {"NUMERO", "1234"},
                                                                {"LOCALIDAD", "Lanús"}})
            Sql("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (" + TextoSQL(clave) + ", " +
                TextoSQL(valor) + ")");
        // The seller id is '12' here while the header stores it with blanks around, so the lookup
        // has to trim it.
        Sql("INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('12', 'Rodolfo Benitez Aguirre')");
        // Sizes decide the preparation tickets: one holding C, in any case, goes to the kitchen
        // and one holding B to the bar; A-NADA has no article row and so no size.
        for (const char* a :
             {"'A-MILA', 'C'", "'A-ENSA', 'c'", "'A-CERV', 'B'", "'A-FLAN', 'bc'", "'A-CAFE', 'B'"})
            Sql(QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, TALLEDEFAULT) VALUES (") + a + ")");
        // The header's client, table and seller texts carry blanks that the ticket prints trimmed.
        Cabecera("PE", kId, 5000);
        // article, description, quantity, prepared, served, unit price
        Linea("A-MILA", "Milanesa napolitana", "2", "1", "0", "950");
        Linea("A-ENSA", "Ensalada", "1", "1", "0", "320");
        // 3 ordered, none prepared and 1 served, so the bar ticket shows 2.00.
        Linea("A-CERV", "Cerveza", "3", "0", "1", "250");
        Linea("A-NADA", "Plato del dia", "1", "0", "0", "1200");
        Linea("A-FLAN", kLarga, "1", "0", "0", "280.5");
        // With NULL prepared and served counts, Cafe stays off the bar ticket although its size is
        // B.
        Linea("A-CAFE", "Cafe", "1", "NULL", "NULL", "165");
    }
    // Clears the clock and the printer folder so a later test does not inherit them.
    void TearDown() override {
        SetClock({});
        CarpetaComanderas().clear();
    }

    static void Sql(const QString& sql) { gConexion().EjecutarSQL(sql); }
    static void Cabecera(const QString& tc, const QString& id, double importe) {
        Sql("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, NOMBRE, IMPORTE, TRANSPORTE, IDVENDEDOR) VALUES (" +
            TextoSQL(tc) + ", " + TextoSQL(id) + ", ' Consumidor Final ', " +
            QString::number(importe, 'g', 15) + ", ' 12 ', '  12 ')");
    }
    static void Linea(const QString& articulo, const QString& descripcion, const QString& cantidad,
                      const QString& preparada, const QString& servida, const QString& precio,
                      const QString& id = kId) {
        Sql("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, CANTIDAD, "
            "CANTIDADPREPARADA, CANTIDADAFACTURAR, IMPORTE) VALUES ('PE', " +
            TextoSQL(id) + ", " + TextoSQL(articulo) + ", " + TextoSQL(descripcion) + ", " + cantidad + ", " +
            preparada + ", " + servida + ", " + precio + ")");
    }
    void Mapea(int puerto, const QString& dispositivo) {
        ASSERT_TRUE(gIni().GrabarINI(kArchivoIni, kSeccionPuertosComandera, QString("COM%1").arg(puerto),
                                     dispositivo));
    }
    // Records go back to back into Comanderas.cfg in the order given, with no separators.
    void Configura(const std::vector<Comandera>& comanderas) {
        QFile f(carpeta.File("Comanderas.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const Comandera& c : comanderas) f.write(RegistroImprimeEnComandera(c));
    }
    static void Imprime(QString tc, QString id, QString destino, bool cocina, bool barra) {
        ImprimeEnComandera(tc, id, destino, cocina, barra);
    }

    // The head rows every ticket of this document starts with (all switches on).
    static Flujo Encabezado() {
        Flujo f;
        // Street and number are joined by a space, then " - " and the locality, in one row.
        f.Modo(32, 1).Linea("La Esquina").Modo(0, 1).Linea("Av. Mitre 1234 - Lanús");
        // The table row comes from TRANSPORTE; the seller row shows the seller's name cut to its
        // first two words.
        f.Modo(0, 2).Linea().Linea("13/12/26 21:05").Linea("MESA:12  Mozo:Rodolfo Benitez");
        f.Modo(0, 2).Linea("PE " + kId).Modo(0, 0).Linea("Consumidor Final").Linea().Linea();
        return f;
    }
    // The rows after the items of a preparation ticket.
    static Flujo& PiePreparacion(Flujo& f, const char* rotulo) {
        f.Linea().Linea().Modo(32, 2).Linea().Linea().Linea(rotulo).Linea().Linea();
        f.Linea().Linea().Linea().Corte();
        return f;
    }
};

TEST_F(ImprimeEnComanderaTest, TicketDeClienteEnUnaLinea) {
    // The Salon printer is second in the file: the destination's name, not the position, picks it.
    Configura({Comandera{.nombre = "Barra", .puerto = "COM9"}, {}});
    ParSerie par(carpeta.File("com7"));
    ASSERT_TRUE(par.Listo()) << par.Error().toStdString();
    Imprime("PE", kId, "Comandera : Salon", false, false);
    const QByteArray recibido = par.LeeHasta(kCorte);
    Flujo f = Encabezado();
    // Each line is "[qty X $ price] " plus the description, cut to 24, so "Milanesa napolitana"
    // keeps only "Milane".
    f.Item("[2.00 X $ 950.00] Milane", "1900.00")
        .Item("[1.00 X $ 320.00] Ensala", "320.00 ")
        .Item("[3.00 X $ 250.00] Cervez", "750.00 ")
        .Item("[1.00 X $ 1200.00] Plato", "1200.00")
        .Item("[1.00 X $ 280.50] Flan c", "280.50 ")
        .Item("[1.00 X $ 165.00] Cafe", "165.00 ");
    // The total is the header's amount, not the sum of the lines.
    f.Linea().Linea().Modo(32, 2).Linea("TOTAL $5000.00  ").Linea().Linea().Linea();
    f.Modo(0, 1).Linea("Gracias por su visita").Linea().Linea().Linea().Corte();
    EXPECT_EQ(recibido.toStdString(), f.bytes.toStdString());
    // After printing the port is closed but keeps the number read from "COM7".
    EXPECT_FALSE(FrmMvVentasForm().MSComm1.PortOpen());
    EXPECT_EQ(FrmMvVentasForm().MSComm1.CommPort(), 7);
}

TEST_F(ImprimeEnComanderaTest, TicketDeClienteEnDosLineasYTextosPropios) {
    Configura(
        {Comandera{.titulo = "Bodegón", .subtitulo = "Salón 2", .pie = "Vuelva pronto", .dosLineas = "s"}});
    ParSerie par(carpeta.File("com7"));
    ASSERT_TRUE(par.Listo()) << par.Error().toStdString();
    // A bare "Comandera" with no name here uses the one record configured.
    Imprime("PE", kId, "Comandera", false, false);
    Flujo f;
    // The record's own title and subtitle replace the company name and address rows.
    f.Modo(32, 1).Linea("Bodegón").Modo(0, 1).Linea("Salón 2");
    f.Modo(0, 2).Linea().Linea("13/12/26 21:05").Linea("MESA:12  Mozo:Rodolfo Benitez");
    f.Modo(0, 2).Linea("PE " + kId).Modo(0, 0).Linea("Consumidor Final").Linea().Linea();
    // In two-line mode each item gets a mode row, then its quantity-and-price row, then the
    // description priced in the column of 24.
    f.Modo(0, 0).Linea("[2.00 X $ 950.00]").Item("Milanesa napolitana", "1900.00");
    f.Modo(0, 0).Linea("[1.00 X $ 320.00]").Item("Ensalada", "320.00 ");
    f.Modo(0, 0).Linea("[3.00 X $ 250.00]").Item("Cerveza", "750.00 ");
    f.Modo(0, 0).Linea("[1.00 X $ 1200.00]").Item("Plato del dia", "1200.00");
    f.Modo(0, 0).Linea("[1.00 X $ 280.50]").Item(kLarga, "280.50 ");
    f.Modo(0, 0).Linea("[1.00 X $ 165.00]").Item("Cafe", "165.00 ");
    f.Linea().Linea().Modo(32, 2).Linea("TOTAL $5000.00  ").Linea().Linea().Linea();
    f.Modo(0, 1).Linea("Vuelva pronto").Linea().Linea().Linea().Corte();
    EXPECT_EQ(par.LeeHasta(kCorte), f.bytes);
}

TEST_F(ImprimeEnComanderaTest, TicketDeCocinaSoloLoPendienteConTalleC) {
    Configura({Comandera{}});
    ParSerie par(carpeta.File("com7"));
    ASSERT_TRUE(par.Listo()) << par.Error().toStdString();
    // The destination is lowercase and still reaches the Salon record.
    Imprime("PE", kId, "comandera : salon", true, false);
    Flujo f = Encabezado();
    // 2 ordered less 1 prepared leaves 1.00; Ensalada, fully prepared, is left out, and the flan's
    // size "bc" holds a C.
    f.Linea("1.00  Milanesa napolitana");
    // The quantity prefix is six characters, so continuation rows are indented by six blanks and
    // each carries 27 characters of the description.
    f.Linea("1.00  " + kLarga.mid(0, 27))
        .Linea("      " + kLarga.mid(27, 27))
        .Linea("      " + kLarga.mid(54, 27));
    EXPECT_EQ(par.LeeHasta(kCorte), PiePreparacion(f, "** COCINA **").bytes);
}

TEST_F(ImprimeEnComanderaTest, TicketDeBarraEnDosLineas) {
    Configura({Comandera{.dosLineas = "S"}});
    ParSerie par(carpeta.File("com7"));
    ASSERT_TRUE(par.Listo()) << par.Error().toStdString();
    Imprime("PE", kId, "Comandera", false, true);
    Flujo f = Encabezado();
    // The bar ticket adds a mode row before each item, but the flan's third row follows without
    // one.
    f.Modo(0, 0).Linea("2.00  Cerveza");
    f.Modo(0, 0).Linea("1.00  " + kLarga.mid(0, 27)).Linea("      " + kLarga.mid(27, 27));
    f.Linea("      " + kLarga.mid(54, 27));
    EXPECT_EQ(par.LeeHasta(kCorte), PiePreparacion(f, "** BARRA **").bytes);
}

TEST_F(ImprimeEnComanderaTest, ElMedioCentavoVaAlCentavoPar) {
    // With the switches off the stream starts at the date block.
    Configura({Comandera{.imprime = "N"}});
    Cabecera("PE", "000100000079X", 1);
    // Worked: 0.5 × 0.25 = 0.125 prints 0.12 and 0.5 × 0.75 = 0.375 prints 0.38, each half going
    // to the even cent; 0.5 × 2.01 prints 1.00.
    Linea("A-MILA", "Uno", "0.5", "0", "0", "0.25", "000100000079X");
    Linea("A-MILA", "Dos", "0.5", "0", "0", "0.75", "000100000079X");
    Linea("A-MILA", "Tres", "0.5", "0", "0", "2.01", "000100000079X");
    ParSerie par(carpeta.File("com7"));
    ASSERT_TRUE(par.Listo()) << par.Error().toStdString();
    Imprime("PE", "000100000079X", "Comandera", false, false);
    Flujo f;
    f.Modo(0, 2).Linea().Linea("13/12/26 21:05").Linea("MESA:12  Mozo:Rodolfo Benitez");
    f.Item("[0.50 X $ 0.25] Uno", "0.12   ").Item("[0.50 X $ 0.75] Dos", "0.38   ");
    f.Item("[0.50 X $ 2.01] Tres", "1.00   ");
    // The total column is 9 wide: "1.00" is padded with five blanks.
    f.Linea().Linea().Modo(32, 2).Linea("TOTAL $1.00     ").Linea().Linea().Linea();
    f.Linea().Linea().Linea().Corte();
    EXPECT_EQ(par.LeeHasta(kCorte), f.bytes);
}

// A total wider than its column of 9 prints whole: cut, 1234567.89 would read 1234567.8.
TEST_F(ImprimeEnComanderaTest, UnTotalDeMasDeNueveCaracteresSeImprimeEntero) {
    Configura({Comandera{.imprime = "N"}});
    Cabecera("PE", "000100000080X", 1234567.89);
    Linea("A-MILA", "Uno", "1", "0", "0", "5", "000100000080X");
    ParSerie par(carpeta.File("com7"));
    ASSERT_TRUE(par.Listo()) << par.Error().toStdString();
    Imprime("PE", "000100000080X", "Comandera", false, false);
    Flujo f;
    f.Modo(0, 2).Linea().Linea("13/12/26 21:05").Linea("MESA:12  Mozo:Rodolfo Benitez");
    f.Item("[1.00 X $ 5.00] Uno", "5.00   ");
    f.Linea().Linea().Modo(32, 2).Linea("TOTAL $1234567.89").Linea().Linea().Linea();
    f.Linea().Linea().Linea().Corte();
    const QByteArray recibido = par.LeeHasta(kCorte);
    EXPECT_EQ(recibido.toStdString(), f.bytes.toStdString());
}

TEST_F(ImprimeEnComanderaTest, SinComanderaSeAvisaYNoSeEnviaNada) {
    // The only record is named Barra, so "Comandera : Cocina" finds no printer.
    Configura({Comandera{.nombre = "Barra"}});
    ParSerie par(carpeta.File("com7"));
    ASSERT_TRUE(par.Listo()) << par.Error().toStdString();
    dialogs->ExpectMsgBox(vbOK,
                          "No se ha configurado una comandera en este equipo, verifiquelo y vuelva a "
                          "intentarlo!!!");
    Imprime("PE", kId, "Comandera : Cocina", true, false);
    EXPECT_EQ(dialogs->Shown().back().title, "Aviso al operador!!!");
    EXPECT_EQ(dialogs->Shown().back().style, vbCritical);
    // Nothing arrives on COM7 within 300 ms.
    EXPECT_TRUE(par.LeeDurante(300).isEmpty());
}

TEST_F(ImprimeEnComanderaTest, UnPuertoQueNoAbreSeAvisaConSuNombreGuardado) {
    // COM9 is mapped, but no ParSerie opens its file, so opening the port fails.
    Configura({Comandera{.puerto = "COM9"}});
    // The message quotes the port as read from the record, trailing blank included.
    dialogs->ExpectMsgBox(vbOK,
                          "Error de Comunicacion con el Puerto seleccionado (COM9 ) verifiquelo y vuelva "
                          "a intentarlo. EL COMPROBANTE NO SE HA IMPRESO");
    Imprime("PE", kId, "Comandera", false, false);
    EXPECT_EQ(dialogs->Shown().back().title, "Aviso al operador!!");
    EXPECT_EQ(dialogs->Shown().back().style, vbCritical);
    EXPECT_FALSE(FrmMvVentasForm().MSComm1.PortOpen());
}

TEST_F(ImprimeEnComanderaTest, UnPuertoQueNoEsNumeroVaAlReportadorDeErrores) {
    // "COMx" yields no port number; the error goes to the reporter dialog, answered with vbAbort,
    // and nothing is sent.
    Configura({Comandera{.puerto = "COMx"}});
    ParSerie par(carpeta.File("com7"));
    ASSERT_TRUE(par.Listo()) << par.Error().toStdString();
    dialogs->ExpectMsgBox(vbAbort);
    Imprime("PE", kId, "Comandera", false, false);
    EXPECT_TRUE(dialogs->Shown().back().title.contains("ImprimeEnComandera"));
    EXPECT_TRUE(par.LeeDurante(300).isEmpty());
}

// A key with no header fails at the table line: what went out stays, the port
// closes and no cut is sent.
TEST_F(ImprimeEnComanderaTest, AbandonarCierraElPuertoSinCorte) {
    Configura({Comandera{.imprime = "N"}});
    ParSerie par(carpeta.File("com7"));
    ASSERT_TRUE(par.Listo()) << par.Error().toStdString();
    dialogs->ExpectMsgBox(vbAbort);
    Imprime("PE", "000199999999X", "Comandera", false, false);
    EXPECT_TRUE(dialogs->Shown().back().title.contains("ImprimeEnComandera"));
    Flujo f;
    // Only the first block reaches the port before the failure: the mode row, a blank row and the
    // date row.
    f.Modo(0, 2).Linea().Linea("13/12/26 21:05");
    EXPECT_EQ(par.LeeDurante(500), f.bytes);
    EXPECT_FALSE(FrmMvVentasForm().MSComm1.PortOpen());
}

// A bar-order document whose destination names an order printer prints the
// bar ticket of its order on that printer, and no report.
TEST_F(ImprimeEnComanderaTest, ElPedidoDeBarraImprimeSuTicketEnLaComanderaDelDestino) {
    // Salon is first and Barra second; the settings row's destination names Barra, so the ticket
    // goes to COM9.
    Configura({Comandera{.dosLineas = "S"}, Comandera{.nombre = "Barra", .puerto = "COM9"}});
    // Settings row for PEBA with letter X, the one kId's trailing X selects.
    Sql("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, Impresora, CantCopias, CANTLINEAS, "
        "DestinoDefault) "
        "VALUES ('PEBA', 'X', NULL, '', 1, 30, 'Comandera : Barra')");
    TempFolder pdfs;
    QFile rpt(carpeta.File("COMANDA_BAR.rpt"));
    ASSERT_TRUE(rpt.open(QIODevice::WriteOnly));
    rpt.write(
        R"({"titulo": "Bar", "datos": {"tabla": "V_MV_CPTE"}, "detalle": {"alto": 5, "elementos": []}})");
    rpt.close();
    // A fresh report component whose program folder holds COMANDA_BAR.rpt, and a capture that
    // records every report print made.
    gReporte() = ClsReporte();
    gReporte().CarpetaPrograma = carpeta.Path();
    CapturaReporte* captura = nullptr;
    auto previa = SetSalidaReporte(std::unique_ptr<SalidaReporte>(captura = new CapturaReporte(pdfs.Path())));
    ParSerie par(carpeta.File("com9"));
    ASSERT_TRUE(par.Listo()) << par.Error().toStdString();
    QStringList orden{QString()}, adicionales{QString()};
    QString seleccion, fecha, formulario = "OrdenTrabajo";
    std::int16_t destino = -1;
    bool sinFiltro = false, esContable = false, unaCopia = false;
    ImprimirComprobante("PEBA", kId, "0", "PEBA", orden, seleccion, adicionales, destino, sinFiltro, fecha,
                        formulario, esContable, unaCopia);
    const std::size_t reportes = captura->Llamadas().size();
    // Output and component are put back before the checks, so a failing check does not leave the
    // capture installed.
    SetSalidaReporte(std::move(previa));
    gReporte() = ClsReporte();
    Flujo f = Encabezado();
    // The bar ticket lists Cerveza (3 less 1 served) and the flan, whose size "bc" holds a B.
    f.Linea("2.00  Cerveza");
    f.Linea("1.00  " + kLarga.mid(0, 27))
        .Linea("      " + kLarga.mid(27, 27))
        .Linea("      " + kLarga.mid(54, 27));
    EXPECT_EQ(par.LeeHasta(kCorte), PiePreparacion(f, "** BARRA **").bytes);
    EXPECT_EQ(reportes, 0u);
    EXPECT_EQ(FrmMvVentasForm().MSComm1.CommPort(), 9);
}

// The text is cut and padded to 24, so the amounts line up; an amount of more
// than 7 characters is printed whole.
TEST(FormateaLineaImporte, CortaYRellenaElTextoA24YNoCortaElImporte) {
    // The width of 33 is 24 of text, "$ " and 7 of amount. Worked: 165 gives "165.00 " with one
    // blank; 19000 gives "19000.00", 8 characters printed whole, so the line is 34 long.
    const QString blancos23(23, QLatin1Char(' '));
    struct {
        const char* texto;
        double importe;
        QString linea;
    } casos[] = {{"Cafe", 165, "Cafe" + QString(20, ' ') + "$ 165.00 "},
                 {"123456789012345678901234567", 1234.5, "123456789012345678901234$ 1234.50"},
                 {"X", 19000, "X" + blancos23 + "$ 19000.00"},
                 {"X", 123456.78, "X" + blancos23 + "$ 123456.78"},
                 {"X", -3, "X" + blancos23 + "$ -3.00  "},
                 {"", 0, QString(24, ' ') + "$ 0.00   "}};
    // Locale C, so the decimals print with a dot.
    ConLocale locale{QLocale::c()};
    for (const auto& c : casos) {
        QString texto = c.texto;
        double importe = c.importe;
        double ancho = 33;
        EXPECT_EQ(FormateaLineaImporte(texto, importe, ancho), c.linea);
    }
}

}  // namespace
}  // namespace qz::test
