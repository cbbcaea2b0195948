// The value, date and time helpers: table cases and the few that need a database.
#include <gtest/gtest.h>

#include <QLocale>
#include <QStandardItemModel>
#include <QTimer>

#include "common/ConLocale.h"
#include "common/TempDb.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "startup/AjustesGlobales.h"
#include "startup/Formatos.h"

using namespace qz;

using qz::test::ConLocale;

namespace {

// A fixed US English locale, so the expected texts below can carry "," for thousands and "." for
// decimals whatever locale the machine has.
const QLocale kIngles(QLocale::English, QLocale::UnitedStates);

// One row of the ValorLogico table: the text read, the value given for text that is not
// recognised, and the expected result.
struct CasoLogico {
    const char* texto;
    bool porDefecto, esperado;
};

// No trimming: "si " and " SI" are not read as yes, and with a default of false they come out
// false. "S", "VERDADERO" and "1" are yes. With a default of true, the unrecognised "x" and the
// empty text both come out true, while "n", "Falso" and "0" stay false.
TEST(Formatos, ValorLogicoComparaSinRecortar) {
    const CasoLogico casos[] = {
        {"si", false, true},        {"si ", false, false},  {" SI", false, false}, {"S", false, true},
        {"VERDADERO", false, true}, {"1", false, true},     {"x", false, false},   {"", true, true},
        {"n", true, false},         {"Falso", true, false}, {"0", true, false},    {"x", true, true},
    };
    // Streaming the text and the default names the failing row, because every row goes through the
    // same EXPECT.
    for (const auto& c : casos)
        EXPECT_EQ(ValorLogico(QString::fromUtf8(c.texto), c.porDefecto), c.esperado)
            << c.texto << " " << c.porDefecto;
}

// A FmtMoneda case. decimales is the digit count when positive. The -2 rows all print no decimals,
// and the one -3 row only shows that text which is not a number comes back unchanged.
struct CasoMoneda {
    const char* monto;
    int decimales;
    bool miles;
    const char* esperado;
};

// Halves round to even: 0.125 gives "0.12" while 0.375 gives "0.38", 2.5 gives "2" while 3.5 gives
// "4", and -2.5 gives "-2". "1234.5" at -2 with thousands therefore gives "1,234", not "1,235".
// miles only adds the grouping; it never changes the digits.
TEST(Formatos, FmtMonedaRedondeaAlParYUsaLosSeparadores) {
    // ConLocale sets the locale that FmtMoneda reads for as long as this object lives.
    ConLocale l(kIngles);
    const CasoMoneda casos[] = {
        {"no es numero", -3, true, "no es numero"},
        {"1234.5", -2, true, "1,234"},
        {"1234.5", 2, false, "1234.50"},
        {"0.125", 2, false, "0.12"},
        {"0.375", 2, false, "0.38"},
        {"2.5", -2, false, "2"},
        {"3.5", -2, false, "4"},
        {"-2.5", -2, false, "-2"},
        {"1234567.891", 2, true, "1,234,567.89"},
        {"-1234.5", 2, true, "-1,234.50"},
        {"0", 2, false, "0.00"},
        {"1.5", 6, false, "1.500000"},
        {"0.0004", 3, false, "0.000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FmtMoneda(QString::fromUtf8(c.monto), c.decimales, c.miles), QString::fromUtf8(c.esperado))
            << c.monto << " " << c.decimales;
}

// Values up to 922337203685477.5 in either sign are formatted exactly, with grouping and with six
// decimals too. Anything past that must raise an overflow, never a rounded or exponent text. This
// includes 922337203685477.6, 1e15 written either way, values far beyond, nan and both infinities.
TEST(Formatos, FmtMonedaHastaElLimiteYDesbordaMasAlla) {
    ConLocale l(kIngles);
    const CasoMoneda casos[] = {
        {"900000000000000", 2, true, "900,000,000,000,000.00"},
        {"-900000000000000", -2, false, "-900000000000000"},
        {"922337203685477.5", 2, false, "922337203685477.50"},
        {"-922337203685477.5", 2, true, "-922,337,203,685,477.50"},
        {"922337203685477", 6, false, "922337203685477.000000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FmtMoneda(QString::fromUtf8(c.monto), c.decimales, c.miles), QString::fromUtf8(c.esperado))
            << c.monto << " " << c.decimales;
    // Each value is tried with 2 decimals and with -2, so the integer path is held to the same
    // limit as the decimal one.
    for (const char* monto : {"922337203685477.6", "-922337203685477.6", "1000000000000000", "1e15", "-1e15",
                              "9.3e18", "1e300", "nan", "inf", "-inf"})
        for (const int decimales : {2, -2}) {
            try {
                const QString texto = FmtMoneda(QString::fromUtf8(monto), decimales, true);
                // Reaching this line means a text came back for a value past the limit, and the
                // text is reported.
                ADD_FAILURE() << monto << " gave " << texto.toStdString();
            } catch (const VbError& e) {
                // A VbError with any other number fails here. An exception of another type escapes
                // the try, and gtest reports it as a failure of the test.
                EXPECT_EQ(e.Number, kErrOverflow) << monto;
            }
        }
}

// Zero decimals takes the local currency's digit count. For US English that is two, so 1.5 prints
// "1.50". For Japanese it is none, so 2.5 rounds half-to-even to "2".
TEST(Formatos, FmtMonedaConCeroTomaLosDigitosDeLaMonedaLocal) {
    {
        // The braces end the English locale before the Japanese one is set, so the two are never
        // active at once.
        ConLocale l(kIngles);
        EXPECT_EQ(FmtMoneda(QStringLiteral("1.5"), 0, false), QStringLiteral("1.50"));
    }
    ConLocale l(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(FmtMoneda(QStringLiteral("2.5"), 0, false), QStringLiteral("2"));
}

// -1 takes the digit count from the text global gCantidadDecimales: "3" turns 1.5 into "1.500".
TEST(Formatos, FmtMonedaMenosUnoLeeLaCantidadConfigurada) {
    ConLocale l(kIngles);
    // The global is kept and put back at the end. The EXPECTs do not return early on failure, so
    // the restore always runs, and later tests see the value they started with.
    const QString previo = gCantidadDecimales;
    gCantidadDecimales = QStringLiteral("3");
    EXPECT_EQ(FmtMoneda(QStringLiteral("1.5"), -1, false), QStringLiteral("1.500"));
    gCantidadDecimales = QStringLiteral(" ");  // blank reads 0, which takes the locale's digits
    EXPECT_EQ(FmtMoneda(QStringLiteral("1.5"), -1, false), QStringLiteral("1.50"));
    gCantidadDecimales = previo;
}

// German groups with "." and separates decimals with ",". With -2 no decimals are printed and no
// "," is left at the end: "1.234", not "1.234,".
TEST(Formatos, FmtMonedaConComaDecimalQuitaElSeparadorFinal) {
    ConLocale l(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FmtMoneda(QStringLiteral("1234.5"), 2, true), QStringLiteral("1.234,50"));
    EXPECT_EQ(FmtMoneda(QStringLiteral("1234.5"), -2, true), QStringLiteral("1.234"));
}

// A HoraAMinutos case: the time text, separate hour and minute texts used when the time text is
// blank, the soloTexto flag, and the expected total in minutes.
struct CasoHora {
    const char *hora, *horas, *minutos;
    bool soloTexto;
    double esperado;
};

// EnteroPar rounds half to even into the target type and throws VbError when the rounded value
// does not fit. 2147483647.4 rounds down to int's maximum. 2147483647.5 rounds to the even
// 2147483648, one past it, and so throws. -2147483648.6 rounds to -2147483649 and throws too.
TEST(Formatos, EnteroParHastaLosBordesDelTipoYDesbordaMasAlla) {
    EXPECT_EQ(EnteroPar<int>(2147483647.4), 2147483647);
    EXPECT_EQ(EnteroPar<int>(-2147483648.4), -2147483647 - 1);
    EXPECT_EQ(EnteroPar<std::int16_t>(2.5), 2);
    // -2^63 is exactly representable as a double and is the type's minimum, so it fits.
    EXPECT_EQ(EnteroPar<long long>(-9223372036854775808.0), std::numeric_limits<long long>::min());
    for (const double fuera : {2147483647.5, -2147483648.6, 1e10})
        EXPECT_THROW(EnteroPar<int>(fuera), VbError) << fuera;
    // 2^63: the first value past 64 bits, which the type's maximum rounds to as a double.
    EXPECT_THROW(EnteroPar<long long>(9223372036854775808.0), VbError);
    // 32767.5 rounds to the even 32768, one past the 16-bit maximum, while 2.5 rounds down to 2.
    EXPECT_THROW(EnteroPar<std::int16_t>(32767.5), VbError);
}

// "02:30" gives 2*60+30 = 150 with either flag. A blank text with hours "1" and minutes "15" gives
// 75. "8:75" gives 8*60+75 = 555: minutes past 59 are added, not refused. A dot means decimal
// hours: "1.5" is 90 and "1.30" is 1.3*60 = 78, not 1h30. "10:05:59" gives 605, the seconds
// dropped. A bare "3" is 180.
TEST(Formatos, HoraAMinutosDivideSiempreEnDosPuntos) {
    const CasoHora casos[] = {
        {"02:30", "", "", true, 150}, {"02:30", "", "", false, 150},    {"", "1", "15", false, 75},
        {"", "", "", false, 0},       {"  ", "0", "0", false, 0},       {"1.5", "", "", true, 90},
        {"8:75", "", "", true, 555},  {"8:75", "", "", false, 555},     {"3", "", "", false, 180},
        {"1.30", "", "", false, 78},  {"10:05:59", "", "", false, 605},
    };
    // EXPECT_DOUBLE_EQ compares within a few ulps, since the result is a double built by
    // multiplication.
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(HoraAMinutos(QString::fromUtf8(c.hora), QString::fromUtf8(c.horas),
                                      QString::fromUtf8(c.minutos), c.soloTexto),
                         c.esperado)
            << c.hora << " " << c.soloTexto;
}

// Hours get two digits at least and do not wrap at 24: 1500 minutes is "25:00" and 6000 is
// "100:00". The two out-parameters receive the whole hours and the minutes left over.
TEST(Formatos, MinutosAHoraConElSeparadorPorOmision) {
    gConexion().Desconectar();  // no configuration: the separator is ":"
    const struct {
        double minutos;
        const char* texto;
        int horas, resto;
    } casos[] = {{65, "01:05", 1, 5}, {1500, "25:00", 25, 0}, {0, "00:00", 0, 0}, {6000, "100:00", 100, 0}};
    for (const auto& c : casos) {
        // -1 is a value MinutosAHora never returns here, so a match proves both out-parameters
        // were written.
        int h = -1, r = -1;
        EXPECT_EQ(MinutosAHora(c.minutos, &h, &r), QString::fromUtf8(c.texto));
        EXPECT_EQ(h, c.horas);
        EXPECT_EQ(r, c.resto);
    }
}

// With '.' as the configured separator the result is decimal hours. 90 minutes is 1.5 hours and
// prints "1.50". 15 minutes is 0.25 and prints ".25", without a leading zero. The out-parameters
// are not written on this path, so they keep -7.
TEST(Formatos, MinutosAHoraConPuntoDaHorasDecimales) {
    // ProgramDb gives gConexion a database with the program's tables, where TA_CONFIGURACION can
    // take the row below.
    test::ProgramDb db;
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('SeparadorHora', '.')"));
    ConLocale l(QLocale(QLocale::German, QLocale::Germany));  // "," decimal separator turns into "."
    int h = -7, r = -7;
    EXPECT_EQ(MinutosAHora(90, &h, &r), QStringLiteral("1.50"));
    EXPECT_EQ(MinutosAHora(15, &h, &r), QStringLiteral(".25"));
    EXPECT_EQ(h, -7);
    EXPECT_EQ(r, -7);
}

// The formats use "mm" both for the month in the date part and for the minutes after "hh". For the
// sample instant, the second field is month 03 and the last is minute 08. "yy" gives two year
// digits and "yyyy" four. Field order follows the pattern, as "mm-dd-yyyy" shows.
TEST(Formatos, FormatosDeFechaYElFormateador) {
    EXPECT_EQ(FormatoFechaHora(), QStringLiteral("dd/mm/yy hh:mm"));
    EXPECT_EQ(FormatoFecha(), QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(FormatoHora(), QStringLiteral("hh:mm"));
    const QDateTime t(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(FormateaFecha(t, FormatoFechaHora()), QStringLiteral("05/03/24 07:08"));
    EXPECT_EQ(FormateaFecha(t, FormatoFecha()), QStringLiteral("05/03/24"));
    EXPECT_EQ(FormateaFecha(t, FormatoHora()), QStringLiteral("07:08"));
    EXPECT_EQ(FormateaFecha(t, QStringLiteral("dd/mm/yyyy hh:mm:ss")), QStringLiteral("05/03/2024 07:08:09"));
    EXPECT_EQ(FormateaFecha(t, QStringLiteral("mm-dd-yyyy")), QStringLiteral("03-05-2024"));
}

// Slashed dates are read day first, with two- or four-digit years. The ISO form with seconds is
// read as well, and a bare time keeps its hour and minutes. EsFechaValida refuses a thirty-first
// of February, minute 75, hour 25, a decimal number, letters and the empty text.
TEST(Formatos, LeeFechaDiaPrimero) {
    EXPECT_EQ(LeeFecha(QStringLiteral("05/03/24 07:08")), QDateTime(QDate(2024, 3, 5), QTime(7, 8)));
    EXPECT_EQ(LeeFecha(QStringLiteral("5/3/2024")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(LeeFecha(QStringLiteral("2024-03-05 07:08:09")), QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    EXPECT_EQ(LeeFecha(QStringLiteral("02:30")).time(), QTime(2, 30));
    for (const char* invalida : {"31/02/2024", "8:75", "1.5", "abc", "", "25:00"})
        EXPECT_FALSE(EsFechaValida(QString::fromUtf8(invalida))) << invalida;
}

// AsignaValorCampo writes by column type. Brackets around the field name are removed, and the name
// is written back through the reference. A blank text column is stored as NULL and other text is
// trimmed. "NO" in a bit column is false. A day-first date is parsed, and an impossible date is
// stored as NULL.
TEST(Formatos, AsignaValorCampoSegunElTipo) {
    test::ProgramDb db;
    gConexion().EjecutarSQL(
        QStringLiteral("CREATE TABLE T_CAMPOS (Id INT IDENTITY(1,1) PRIMARY KEY, Codigo NVARCHAR(10) NULL, "
                       "Nombre NVARCHAR(40) NULL, "
                       "Cantidad INT NULL, Activo BIT NULL, Fecha DATETIME NULL, Vence DATETIME NULL)"));
    // A dynamic cursor with optimistic locking, so AddNew and Update can add the row through this
    // recordset.
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM T_CAMPOS"), rs, nullptr, ado::adOpenDynamic,
                                  ado::adLockOptimistic);
    rs->AddNew();
    QString campo = QStringLiteral("[Codigo]");
    AsignaValorCampo(*rs, campo, QStringLiteral("   "));
    EXPECT_EQ(campo, QStringLiteral("Codigo"));
    const struct {
        const char *campo, *valor;
    } asignaciones[] = {{"Nombre", "  hola  "},
                        {"Cantidad", "12"},
                        {"Activo", "NO"},
                        {"Fecha", "05/03/24"},
                        {"Vence", "31/02/2024"}};
    for (const auto& a : asignaciones) {
        QString c = QString::fromUtf8(a.campo);
        AsignaValorCampo(*rs, c, QString::fromUtf8(a.valor));
    }
    rs->Update();

    // Reopened with the default arguments, so the values checked are those read back from the
    // table and not the row held in the recordset.
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM T_CAMPOS"), rs);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_TRUE(rs->Fields(QStringLiteral("Codigo")).IsNull());
    EXPECT_EQ(rs->Fields(QStringLiteral("Nombre")).Text(), QStringLiteral("hola"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Cantidad")).Value().toInt(), 12);
    EXPECT_FALSE(rs->Fields(QStringLiteral("Activo")).Value().toBool());
    EXPECT_EQ(rs->Fields(QStringLiteral("Fecha")).Value().toDateTime().date(), QDate(2024, 3, 5));
    EXPECT_TRUE(rs->Fields(QStringLiteral("Vence")).IsNull());
}

// A blank text in an int, float, decimal or money column is stored as NULL, not as 0.
TEST(Formatos, AsignaValorCampoGuardaNuloParaUnNumeroEnBlanco) {
    test::ProgramDb db;
    gConexion().EjecutarSQL(
        QStringLiteral("CREATE TABLE T_NUM (Id INT IDENTITY(1,1) PRIMARY KEY, Cantidad INT NULL, "
                       "Horas FLOAT NULL, Precio DECIMAL(12,2) NULL, Importe MONEY NULL)"));
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM T_NUM"), rs, nullptr, ado::adOpenDynamic,
                                  ado::adLockOptimistic);
    rs->AddNew();
    for (const char* columna : {"Cantidad", "Horas", "Precio", "Importe"}) {
        QString c = QString::fromLatin1(columna);
        AsignaValorCampo(*rs, c, QStringLiteral("  "));
    }
    rs->Update();
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM T_NUM"), rs);
    ASSERT_FALSE(rs->EOF_());
    for (const char* columna : {"Cantidad", "Horas", "Precio", "Importe"})
        EXPECT_TRUE(rs->Fields(QString::fromLatin1(columna)).IsNull()) << columna;
}

// A code shorter than its NVARCHAR(6) column is brought to that width. The expected text comes
// from FormatoCodigo with width 6, so the test follows that rule rather than a literal.
TEST(Formatos, AsignaValorCampoLlevaLosCodigosCortosASuAncho) {
    test::ProgramDb db;
    gConexion().EjecutarSQL(QStringLiteral(
        "CREATE TABLE T_COD (Id INT IDENTITY(1,1) PRIMARY KEY, Codigo NVARCHAR(6) NULL, Activo BIT NULL)"));
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM T_COD"), rs, nullptr, ado::adOpenDynamic,
                                  ado::adLockOptimistic);
    rs->AddNew();
    QString codigo = QStringLiteral("Codigo"), activo = QStringLiteral("Activo");
    AsignaValorCampo(*rs, codigo, QStringLiteral("12"));
    AsignaValorCampo(*rs, activo, QString());  // the empty text is True
    rs->Update();
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM T_COD"), rs);
    EXPECT_EQ(rs->Fields(QStringLiteral("Codigo")).Text(), gUtil().FormatoCodigo(QStringLiteral("12"), 6));
    EXPECT_TRUE(rs->Fields(QStringLiteral("Activo")).Value().toBool());
}

// Of the two statuses, the one whose Tipo is 'F' is returned, so 'P' must not be picked even
// though it comes first.
TEST(Formatos, CodigoEstadoFinalEsElDeTipoF) {
    test::ProgramDb db;
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO V_TA_STATUS (CodigoEstado, Tipo) VALUES ('PEND', 'P');"
                       "INSERT INTO V_TA_STATUS (CodigoEstado, Tipo) VALUES ('CERR', 'F')"));
    EXPECT_EQ(CodigoEstadoFinal(), QStringLiteral("CERR"));
}

// Holds the clock at one instant for each test, and SetClock({}) after the test undoes the
// function set here. The 250 ms part lets the tests tell which readings keep fractions and which
// drop them.
class ConReloj : public ::testing::Test {
protected:
    const QDateTime ahora{QDate(2024, 7, 14), QTime(16, 45, 30, 250)};
    void SetUp() override {
        SetClock([this] { return ahora; });
    }
    void TearDown() override { SetClock({}); }
};

// With a database, the result is the held instant without its 250 ms, 16:45:30 exactly, so the
// server's time here follows the clock set in SetUp.
TEST_F(ConReloj, FechaOperativaEsLaDelServidorEnSegundosEnteros) {
    test::ProgramDb db;
    EXPECT_EQ(FechaOperativa(), QDateTime(ahora.date(), QTime(16, 45, 30)));
}

// Without a connection the local instant comes back whole, milliseconds included, even with
// gUtilizarFechaDia set. The flag is kept and put back for later tests.
TEST_F(ConReloj, FechaOperativaSinServidorEsLaHoraLocal) {
    gConexion().Desconectar();
    const bool previo = gUtilizarFechaDia;
    gUtilizarFechaDia = true;  // the configured day cannot be read without a connection either
    EXPECT_EQ(FechaOperativa(), ahora);
    gUtilizarFechaDia = previo;
}

// The hour and day are compared through toUTC because the machine's zone can shift them.
// wDayOfWeek counts Sunday as 0: Qt's dayOfWeek gives 7 for Sunday, and % 7 maps it to 0.
TEST_F(ConReloj, LeeHoraSistemaDaLaHoraUtc) {
    HoraSistema h;
    LeeHoraSistema(h);
    const QDateTime utc = ahora.toUTC();
    EXPECT_EQ(h.wYear, utc.date().year());
    EXPECT_EQ(h.wDay, utc.date().day());
    EXPECT_EQ(h.wHour, utc.time().hour());
    EXPECT_EQ(h.wMinute, 45);
    EXPECT_EQ(h.wMilliseconds, 250);
    EXPECT_EQ(h.wDayOfWeek, utc.date().dayOfWeek() % 7);
}

// The flag can only be set by the event loop running the zero-delay timer, so true after Espera(5)
// proves Espera processed queued events while the clock stood still.
TEST_F(ConReloj, EsperaDejaCorrerLosEventosAunConElRelojQuieto) {
    bool corrio = false;
    QTimer::singleShot(0, [&] { corrio = true; });
    Espera(5);  // the held clock must not keep it waiting
    EXPECT_TRUE(corrio);
}

// ValorNumerico reads a leading number and ignores the rest, so "12.5kg" is 12.5 and a lone "-" is
// 0. TextoADoble reads a null text as 0. NumeroEstricto trims surrounding spaces but refuses any
// other extra text with kErrTypeMismatch.
TEST(Formatos, LasTresLecturasDeUnNumero) {
    EXPECT_EQ(ValorNumerico(QStringLiteral("12.5kg")), 12.5);
    EXPECT_EQ(ValorNumerico(QStringLiteral("-")), 0.0);
    EXPECT_EQ(gUtil().TextoADoble(QString()), 0.0);
    EXPECT_EQ(NumeroEstricto(QStringLiteral(" 12.5 ")), 12.5);
    try {
        NumeroEstricto(QStringLiteral("abc"));
        ADD_FAILURE() << "abc read as a number";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrTypeMismatch);
    }
    EXPECT_THROW(NumeroEstricto(QStringLiteral("12.5kg")), VbError);
}

// IndiceNombre ignores case and surrounding spaces in the query. It also ignores a trailing NUL,
// char 255 and spaces on the stored name, so " dos " finds index 1 and "L1" finds the entry stored
// with 0xFF at index 2. A name not present gives -1.
TEST(Formatos, ListasYArchivos) {
    gListaNombres = {
        {QStringLiteral("uno"), QStringLiteral("1")},
        {QStringLiteral("DOS") + QChar(0) + QChar(255) + QStringLiteral("  "), QStringLiteral("2")}};
    EXPECT_EQ(IndiceNombre(QStringLiteral(" dos ")), 1);
    EXPECT_EQ(IndiceNombre(QStringLiteral("tres")), -1);
    gListaNombres.push_back({QStringLiteral("L1") + QChar(0xFF), QStringLiteral("3")});
    EXPECT_EQ(IndiceNombre(QStringLiteral("L1")), 2);
    // gListaNombres is global, so it is emptied for the tests that follow.
    gListaNombres.clear();

    // The search ignores case and starts at the given index. From 0, "b" first meets "B" at 1;
    // from 2 it finds "b" at 2. From 3, past the last element, it gives -1.
    const QStringList lista{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("b")};
    EXPECT_EQ(BuscaEnArray(lista, QStringLiteral("b"), 0), 1);
    EXPECT_EQ(BuscaEnArray(lista, QStringLiteral("b"), 2), 2);
    EXPECT_EQ(BuscaEnArray(lista, QStringLiteral("b"), 3), -1);

    // The spaces, NUL, newline and char 255 are removed wherever they occur, not only at the ends:
    // "  a", NUL, "b\nc", 0xFF and " " become "abc".
    EXPECT_EQ(LimpiaTexto(QStringLiteral("  a") + QChar(0) + QStringLiteral("b\nc") + QChar(255) +
                          QStringLiteral(" ")),
              QStringLiteral("abc"));

    // The file is created empty, so ExisteArchivo only needs the file to be there. A path inside a
    // folder that does not exist gives false.
    test::TempFolder carpeta;
    QFile f(carpeta.File(QStringLiteral("x.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(ExisteArchivo(carpeta.File(QStringLiteral("x.txt"))));
    EXPECT_FALSE(ExisteArchivo(carpeta.File(QStringLiteral("no/y.txt"))));
}

TEST(Formatos, GrillasYListas) {
    QStandardItemModel grilla(3, 4);
    for (int c = 0; c < 4; ++c) grilla.setData(grilla.index(1, c), QStringLiteral("x"));
    // Row 1 is cleared from column 2 on. Column 1 keeps its "x", so the clearing starts at the
    // given column.
    LimpiaFilaGrilla(grilla, 1, 2);
    EXPECT_EQ(grilla.data(grilla.index(1, 1)).toString(), QStringLiteral("x"));
    EXPECT_EQ(grilla.data(grilla.index(1, 2)).toString(), QString());
    EXPECT_EQ(grilla.data(grilla.index(1, 3)).toString(), QString());

    // The header match ignores case and spaces. " Fecha " sits at zero-based column 1 and is
    // reported as 2, so the result counts from 1. An unknown name gives 4, one past the last of
    // the three columns.
    QStandardItemModel lista(0, 3);
    lista.setHorizontalHeaderLabels(
        {QStringLiteral("Codigo"), QStringLiteral(" Fecha "), QStringLiteral("Hs")});
    EXPECT_EQ(IndiceColumnaListView(QStringLiteral("fecha"), lista), 2);
    EXPECT_EQ(IndiceColumnaListView(QStringLiteral("Otra"), lista), 4);
}

}  // namespace
