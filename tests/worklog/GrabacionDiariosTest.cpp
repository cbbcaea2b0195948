// The save and delete of daily entries over the demo work order 0010-00000001-X
// of the compressor CMP-001: the rows written, the one transaction, the
// scheduler fed after a committed save and the answers to failures.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <stdexcept>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"
#include "worklog/GrabacionDiarios.h"

namespace qz::test::grabacion_diarios {
namespace {

// The order key the save writes under: the Sucursal, Numero and Letra boxes set below, 0010,
// 00000001 and X, side by side; every count and task lookup in this file filters on it.
const QString kOrden = QStringLiteral("001000000001X");
// Remarks in RTF: an apostrophe of the text and the "\'xx" escapes of RTF.
const QString kRtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 l'\\'e9t\\'e9 d'acier\\par}");

// One call the save made to the scheduler, kept in the order of its arguments: the order's
// equipment code, the Fecha box's text, whole hours, the flag and the kind.
struct Llamada {
    QString codigo, fecha;
    // Hours after rounding: 12.5 arrives as 12, 13.5 as 14 and an empty Hs box as 0.
    int horas;
    bool soloSecuencia;
    // The by-reference argument's value at the moment of the call, so the kind the save chose
    // before calling.
    QString tipo;
};

// Runs GrabaDiarios against a fresh program database with a scripted dialog service, a fixed clock
// and a trace of every statement, over one entry whose boxes hold a complete new entry of the demo
// order.
class GrabacionDiariosTest : public ::testing::Test {
protected:
    GrabacionDiariosTest() {
        // The fixed instant, 15/05/2024 10:00, is the value a task's real start takes, so tests
        // compare against it.
        SetClock([] { return QDateTime(QDate(2024, 5, 15), QTime(10, 0)); });
        // Every statement the connection sends lands in sentencias; Corre slices off each run's
        // share.
        gConexion().Conexion()->SetStatementTrace([this](const QString& s) { sentencias << s; });
        // Each box is its index, a table and a column, and its text: the index is what the focus
        // callback records (IdDiario 0, Fecha 1, FechaRealFin 13), and table/column name the box
        // in a conversion message, as FECHA/FechaRealFin.
        d.IdDiario = {0, QStringLiteral("V_mv_diarios"), QStringLiteral("IDDiario"), QStringLiteral("9501")};
        d.Fecha = {1, QStringLiteral("fecha"), QStringLiteral("FECHA"), QStringLiteral("14/05/2024")};
        d.Sucursal = {2, QStringLiteral("comprobantes"), QStringLiteral("SUCURSAL"), QStringLiteral("0010")};
        d.Numero = {3, QStringLiteral("comprobantes"), QStringLiteral("NUMERO"), QStringLiteral("00000001")};
        d.Letra = {4, QStringLiteral("comprobantes"), QStringLiteral("LETRA"), QStringLiteral("X")};
        d.Cuenta = {5, QString(), QStringLiteral("CUENTA"), QStringLiteral("000001")};
        d.Matricula = {6, QString(), QStringLiteral("MATRICULA"), QStringLiteral("INT-0457")};
        d.IdTecnico = {7, QStringLiteral("v_ta_tecnicos"), QStringLiteral("IDTecnico"),
                       QStringLiteral("0001")};
        d.IdComplemento = {8, QStringLiteral("comprobantes"), QStringLiteral("IDCOMPLEMENTO"),
                           QStringLiteral("0")};
        d.IdTarea = {9, QStringLiteral("v_ta_tareas"), QStringLiteral("IdTarea"), QStringLiteral("0003")};
        // The trailing space is dropped on save: the stored Descripcion is Prueba d'estanqueidad,
        // apostrophe kept.
        d.Descripcion = {10, QString(), QStringLiteral("Descripcion"),
                         QStringLiteral("Prueba d'estanqueidad ")};
        // 01:30 is stored as 90 minutes, in the entry's Minutos and in the new task's Horas.
        d.TiempoEstimado = {11, QString(), QStringLiteral("TiempoEstimado"), QStringLiteral("01:30")};
        // Empty, so the entry's FechaFin and the new task's real finish are written NULL.
        d.FechaRealFin = {13, QStringLiteral("FECHA"), QStringLiteral("FechaRealFin"), QString()};
        d.FhPresentacion = {14, QStringLiteral("FECHA"), QStringLiteral("FhPresentacion"),
                            QStringLiteral("02/05/2024")};
        // Not a date, yet the new entry stores FHEMISION as NULL without showing any box.
        d.FhEmision = {15, QStringLiteral("FECHA"), QStringLiteral("FhEmision"), QStringLiteral("pendiente")};
        d.NroExp = {16, QString(), QStringLiteral("NroExp"), QStringLiteral("EXP-9")};
        d.FhEntrega = {17, QStringLiteral("FECHA"), QStringLiteral("FhEntrega"), QString()};
        d.Km = {18, QString(), QStringLiteral("km"), QStringLiteral("1500")};
        // The entry keeps 12.5 in its Hs column while the scheduler receives 12.
        d.Hs = {19, QString(), QStringLiteral("Hs"), QStringLiteral("12.5")};
        d.TextRTF = kRtf;
        // The order's entry and task counts before any run; tests compare their counts after a run
        // with these.
        base = Entradas();
        baseTareas = Tareas();
    }
    // Puts the clock back so later tests do not inherit the fixed instant.
    ~GrabacionDiariosTest() override { SetClock({}); }

    // One run with the scheduler recorded (or the real one).
    void Corre(bool programadorReal = false) {
        // The recording scheduler only pushes the call into llamadas.
        Programador registra = [this](const QString& c, const QString& f, int h, bool s, QString& t) {
            llamadas.push_back({c, f, h, s, t});
        };
        // Statements traced before this run are left out of corrida, so Enviada sees only this
        // run's.
        const auto desde = sentencias.size();
        // The focus callback records each box index the save sends the focus to; an empty
        // Programador leaves the save to use the real scheduler.
        GrabaDiarios(
            e, rs, d, [this](const CajaDiario& c) { enfocadas << c.Index; },
            programadorReal ? Programador() : registra);
        corrida = sentencias.mid(desde);
        // Whatever the outcome, commit, abort or ignore, a run must leave no transaction open.
        EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
    }
    static ado::RecordsetPtr Lee(const QString& sql) {
        ado::RecordsetPtr r;
        gConexion().AbrirRecordsetSQL(sql, r);
        return r;
    }
    // The task rows of the demo order for one task code, every complement included; callers read
    // the first row's fields.
    static ado::RecordsetPtr Tarea(const char* tarea) {
        return Lee(
            QStringLiteral("SELECT * FROM V_MV_CPTETAREAS WHERE IDCOMPROBANTE = '%1' AND IDTAREA = '%2'")
                .arg(kOrden, QString::fromLatin1(tarea)));
    }
    long Cuenta(const QString& sql) { return Lee(sql)->RecordCount(); }
    long Entradas() {
        return Cuenta(QStringLiteral("SELECT ID FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '") + kOrden + "'");
    }
    long Tareas() {
        return Cuenta(QStringLiteral("SELECT ID FROM V_MV_CPTETAREAS WHERE IDCOMPROBANTE = '") + kOrden +
                      "'");
    }
    // valores carries a %1 placeholder for the order key; the returned identity ID is what a
    // loaded entry's IdRegistro holds.
    long Inserta(const QString& valores, const QString& comprobante = kOrden) {
        gConexion().EjecutarSQL(
            QStringLiteral(
                "INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA) VALUES (") +
            valores.arg(comprobante) + QStringLiteral(")"));
        return static_cast<long>(gConexion().Conexion()->LastIdentity());
    }
    // The one statement the last run sent (once or more) that starts with `inicio` (any case).
    QString Enviada(const QString& inicio) {
        QStringList halladas;
        for (const QString& s : corrida)
            if (s.startsWith(inicio, Qt::CaseInsensitive)) halladas << s;
        // Duplicates collapse first, so a statement sent again on a retry still counts as one; a
        // failed expectation lists every distinct match.
        halladas.removeDuplicates();
        EXPECT_EQ(halladas.size(), 1) << halladas.join('\n').toStdString();
        return halladas.value(0);
    }
    static void Ejecuta(const QString& sql) { gConexion().EjecutarSQL(sql); }
    static QDateTime Fecha(const char* tarea, const char* columna) {
        auto t = Tarea(tarea);
        return t->Fields(QString::fromLatin1(columna)).Value().toDateTime();
    }
    // Another station stored an entry of an order, which a rule of this
    // database allows once only among the entries from then on (a number taken
    // meanwhile no longer fails: the save moves to the next free one).
    void OtroPuestoGrabaLaTarea() {
        // A row under another order, 009900000001X, with TC OT; the index covers only rows from
        // its ID up, so it builds despite the older OT rows, and the save's new row, with a larger
        // ID and TC OT, breaks it.
        const long id = Inserta(QStringLiteral("9501,'OT','%1',0,'0001'"), QStringLiteral("009900000001X"));
        gConexion().Conexion()->ExecuteParams(  // as the engine reads it: a filtered index
            QStringLiteral("CREATE UNIQUE INDEX UX_PRUEBA ON V_MV_DIARIOS (TC) WHERE ID >= %1").arg(id), {});
    }

    ProgramDb db{true};
    ScopedDialogs dialogos;
    EstadoDiarios e;
    // The recordset GrabaDiarios works through; after an aborted save it must be out of edit mode.
    ado::RecordsetPtr rs;
    // The entry's boxes, filled by the constructor and changed by each test before Corre.
    EntradaDiario d;
    QStringList sentencias, corrida;  // all traced; those of the last run
    std::vector<Llamada> llamadas;
    // Box indexes the save sent the focus to, in order.
    QList<int> enfocadas;
    long base = 0, baseTareas = 0;  // the order's rows before the run
};

QDateTime Dia(int y, int m, int dd, int h = 0, int mi = 0) {
    return QDateTime(QDate(y, m, dd), QTime(h, mi));
}

TEST_F(GrabacionDiariosTest, ANewEntryWritesEveryColumnAndCreatesItsTask) {
    Corre();
    EXPECT_FALSE(e.HayError);
    EXPECT_TRUE(e.EsNuevo);
    EXPECT_FALSE(e.RegistroCargado);
    // One row more than before under the order key.
    ASSERT_EQ(Entradas(), base + 1);
    auto r = Lee(QStringLiteral("SELECT * FROM V_MV_DIARIOS WHERE IDDIARIO = 9501"));
    auto v = [&](const char* c) { return r->Fields(QString::fromLatin1(c)).Value(); };
    EXPECT_EQ(v("IdDiario").toInt(), 9501);
    EXPECT_EQ(v("TC").toString(), QStringLiteral("OT"));
    EXPECT_EQ(v("IdComplemento").toInt(), 0);
    // 14/05/2024 is read day first; Fecha and FechaInicio both take it at midnight.
    EXPECT_EQ(v("Fecha").toDateTime(), Dia(2024, 5, 14));
    EXPECT_EQ(v("FechaInicio").toDateTime(), Dia(2024, 5, 14));
    EXPECT_TRUE(r->Fields(QStringLiteral("FechaFin")).IsNull());
    EXPECT_EQ(v("Cuenta").toString(), QStringLiteral("000001"));
    EXPECT_EQ(v("Matricula").toString(), QStringLiteral("INT-0457"));
    EXPECT_EQ(v("IdTecnico").toString(), QStringLiteral("0001"));
    EXPECT_EQ(v("IdTarea").toString(), QStringLiteral("0003"));
    EXPECT_EQ(v("Descripcion").toString(), QStringLiteral("Prueba d'estanqueidad"));
    // The RTF is stored exactly as given, apostrophe and escapes unchanged.
    EXPECT_EQ(v("Observaciones").toString(), kRtf);
    EXPECT_EQ(v("Minutos").toDouble(), 90);
    EXPECT_EQ(v("Hs").toDouble(), 12.5);
    EXPECT_EQ(v("km").toDouble(), 1500);
    EXPECT_EQ(v("FHPRESENTACION").toDateTime(), Dia(2024, 5, 2));
    EXPECT_TRUE(r->Fields(QStringLiteral("FHEMISION")).IsNull());
    EXPECT_EQ(v("NROEXP").toString(), QStringLiteral("EXP-9"));
    EXPECT_TRUE(r->Fields(QStringLiteral("FhEntrega")).IsNull());

    // The run created the task row for 0003: its estimated start is the entry's date, while the
    // real start stays NULL on creation.
    auto t = Tarea("0003");
    ASSERT_EQ(t->RecordCount(), 1);
    auto tv = [&](const char* c) { return t->Fields(QString::fromLatin1(c)).Value(); };
    EXPECT_EQ(tv("FechaEstInicio").toDateTime(), Dia(2024, 5, 14));
    EXPECT_TRUE(t->Fields(QStringLiteral("FechaRealInicio")).IsNull());
    EXPECT_TRUE(t->Fields(QStringLiteral("FechaRealFin")).IsNull());
    EXPECT_EQ(tv("Horas").toDouble(), 90);
    EXPECT_EQ(tv("descripcionadicional").toString(), kRtf);
    EXPECT_EQ(tv("Descripcion").toString(), QStringLiteral("Prueba d'estanqueidad"));
    EXPECT_EQ(tv("IdTecnico").toString(), QStringLiteral("0001"));
    EXPECT_EQ(tv("FHPRESENTACION").toDateTime(), Dia(2024, 5, 2));

    // A clean save shows no box.
    EXPECT_TRUE(dialogos->Shown().empty());

    // What the run's reads and task updates do, run again on the rows now stored.
    EXPECT_EQ(Cuenta(Enviada(QStringLiteral("SELECT * FROM V_MV_DIARIOS WHERE IDCOMPROBANTE"))), base + 1);
    // The task select returns the one task of the entry, 0003.
    auto leida = Lee(Enviada(QStringLiteral("select * from v_mv_cptetareas")));
    ASSERT_EQ(leida->RecordCount(), 1);
    EXPECT_EQ(leida->Fields(QStringLiteral("IDTAREA")).Text(), QStringLiteral("0003"));
    // The order select finds exactly the demo order.
    auto orden = Lee(Enviada(QStringLiteral("Select * from v_mv_cpte where")));
    ASSERT_EQ(orden->RecordCount(), 1);
    EXPECT_EQ(orden->Fields(QStringLiteral("IDCOMPROBANTE")).Text(), kOrden);
    // Every task reset to no real start and a finish of 12/05/2024, so the next updates show which
    // rows they reach.
    Ejecuta(QStringLiteral("UPDATE V_MV_CPTETAREAS SET FechaRealInicio = NULL, FechaRealFin = '12/05/2024'"));
    const QString inicio = Enviada(QStringLiteral("UPDATE V_MV_CPTETAREAS SET FechaRealInicio"));
    // The start update sets only task 0003, to the clock's 15/05/2024 10:00; task 0001 stays NULL.
    Ejecuta(inicio);
    EXPECT_EQ(Fecha("0003", "FechaRealInicio"), Dia(2024, 5, 15, 10, 0));
    EXPECT_TRUE(Tarea("0001")->Fields(QStringLiteral("FechaRealInicio")).IsNull());
    Ejecuta(QStringLiteral("UPDATE V_MV_CPTETAREAS SET FechaRealInicio = '01/05/2024'"));
    Ejecuta(inicio);  // a real start already there stays
    EXPECT_EQ(Fecha("0003", "FechaRealInicio"), Dia(2024, 5, 1));
    // The finish update writes the box's empty finish as NULL on 0003 alone; 0001 keeps
    // 12/05/2024.
    Ejecuta(Enviada(QStringLiteral("UPDATE V_MV_CPTETAREAS SET FechaRealFin")));
    EXPECT_TRUE(Tarea("0003")->Fields(QStringLiteral("FechaRealFin")).IsNull());
    EXPECT_EQ(Fecha("0001", "FechaRealFin"), Dia(2024, 5, 12));
}

TEST_F(GrabacionDiariosTest, TheTasksRealStartIsSetOnceAndItsFinishFollowsTheBox) {
    Corre();  // creates the task without a real start
    d.IdDiario.Text = QStringLiteral("9502");
    d.FechaRealFin.Text = QStringLiteral("20/05/2024");
    // A second entry, 9502, with a finish of 20/05/2024: the existing task now gets the clock as
    // real start, and both the task and the entry take the finish.
    Corre();
    auto t = Tarea("0003");
    EXPECT_EQ(t->Fields(QStringLiteral("FechaRealInicio")).Value().toDateTime(), Dia(2024, 5, 15, 10, 0));
    EXPECT_EQ(t->Fields(QStringLiteral("FechaRealFin")).Value().toDateTime(), Dia(2024, 5, 20));
    auto r = Lee(QStringLiteral("SELECT FechaFin FROM V_MV_DIARIOS WHERE IDDIARIO = 9502"));
    EXPECT_EQ(r->Fields(0).Value().toDateTime(), Dia(2024, 5, 20));

    // With the clock at 01/06/2024 08:30 a third save must leave the real start at 15/05.
    SetClock([] { return QDateTime(QDate(2024, 6, 1), QTime(8, 30)); });
    d.IdDiario.Text = QStringLiteral("9503");
    // An empty finish box clears the task's real finish again.
    d.FechaRealFin.Text.clear();
    Corre();
    t = Tarea("0003");
    EXPECT_EQ(t->Fields(QStringLiteral("FechaRealInicio")).Value().toDateTime(), Dia(2024, 5, 15, 10, 0));
    EXPECT_TRUE(t->Fields(QStringLiteral("FechaRealFin")).IsNull());
    EXPECT_EQ(Tareas(), baseTareas + 1);  // one created row, however many entries
    // Three entries saved, 9501 to 9503.
    EXPECT_EQ(Entradas(), base + 3);
}

TEST_F(GrabacionDiariosTest, SavingALoadedEntryRewritesItsRowAndAddsNone) {
    // An entry row on task 0001, then marked as the loaded record by its identity ID.
    const long id = Inserta(QStringLiteral("9077,'OT','%1',0,'0001'"));
    e.RegistroCargado = true;
    e.IdRegistro = id;
    d.IdTarea.Text = QStringLiteral("0001");
    d.FechaRealFin.Text = QStringLiteral("16/05/2024");
    Corre();
    EXPECT_FALSE(e.HayError);
    // The save clears the loaded flag, and an update is not reported as new.
    EXPECT_FALSE(e.RegistroCargado);
    EXPECT_FALSE(e.EsNuevo);
    ASSERT_EQ(Entradas(), base + 1);
    auto r = Lee(QStringLiteral("SELECT * FROM V_MV_DIARIOS WHERE ID = %1").arg(id));
    // The same row now carries the boxes' values: 9501 over 9077, 90 minutes, finish 16/05/2024.
    EXPECT_EQ(r->Fields(QStringLiteral("IdDiario")).Value().toInt(), 9501);
    EXPECT_EQ(r->Fields(QStringLiteral("Minutos")).Value().toDouble(), 90);
    EXPECT_EQ(r->Fields(QStringLiteral("FechaFin")).Value().toDateTime(), Dia(2024, 5, 16));
    // The existing task row takes the additional data, not the entry's other values.
    auto t = Tarea("0001");
    // The existing task takes the expedient number and the 90 minutes as hours.
    EXPECT_EQ(t->Fields(QStringLiteral("NROEXP")).Value().toString(), QStringLiteral("EXP-9"));
    EXPECT_EQ(t->Fields(QStringLiteral("Horas")).Value().toDouble(), 90);
    EXPECT_EQ(t->Fields(QStringLiteral("Descripcion")).Value().toString(),
              QStringLiteral("Cambio de aceite y filtros"));
    EXPECT_FALSE(t->Fields(QStringLiteral("FechaRealInicio")).IsNull());
    // The entry read goes by the loaded ID and finds exactly that row.
    auto leida = Lee(Enviada(QStringLiteral("SELECT * FROM V_MV_DIARIOS WHERE ID")));
    ASSERT_EQ(leida->RecordCount(), 1);
    EXPECT_EQ(leida->Fields(QStringLiteral("ID")).Value().toLongLong(), id);
    // No task row is added for an existing task.
    EXPECT_EQ(Tareas(), baseTareas);
}

TEST_F(GrabacionDiariosTest, TheSchedulerGetsTheHoursRoundedToEvenAndTheKindChosen) {
    struct Caso {
        const char* hs;
        bool completo;
        int horas;
        const char* tipo;
    };
    // 12.5 and 13.5 lie halfway and round to the even neighbour, 12 and 14; an empty Hs gives 0;
    // MPCompleto picks the kind.
    for (const Caso& c : {Caso{"12.5", false, 12, "MP Comun"}, Caso{"13.5", true, 14, "MP Completo"},
                          Caso{"", false, 0, "MP Comun"}}) {
        llamadas.clear();
        // llamadas was just cleared, so the ID is 9600 plus the hours: 9612, 9614, 9600, a fresh
        // entry per case.
        d.IdDiario.Text = QString::number(9600 + llamadas.size() + c.horas);
        d.Hs.Text = QString::fromLatin1(c.hs);
        d.MPCompleto = c.completo;
        Corre();
        ASSERT_EQ(llamadas.size(), 1u) << c.hs;
        EXPECT_EQ(llamadas[0].codigo, QStringLiteral("CMP-001"));
        // The date goes as the Fecha box's text, not as a date value.
        EXPECT_EQ(llamadas[0].fecha, QStringLiteral("14/05/2024"));
        EXPECT_EQ(llamadas[0].horas, c.horas);
        EXPECT_FALSE(llamadas[0].soloSecuencia);
        EXPECT_EQ(llamadas[0].tipo, QString::fromLatin1(c.tipo));
    }
}

TEST_F(GrabacionDiariosTest, ASaveRecordsTheMaintenanceOnTheOrdersEquipment) {
    d.Hs.Text = QStringLiteral("12.5");
    // The real scheduler writes to the maintenance row of CMP-001, the order's equipment.
    Corre(true);
    EXPECT_FALSE(e.HayError);
    auto eq = Lee(QStringLiteral("SELECT * FROM V_MA_MANTENIMIENTOS WHERE CODIGO = 'CMP-001'"));
    // 12.5 hours arrive rounded to 12 here too.
    EXPECT_EQ(eq->Fields(QStringLiteral("HsActuales")).Value().toDouble(), 12);
    EXPECT_EQ(eq->Fields(QStringLiteral("tultmantenimiento")).Value().toString(), QStringLiteral("MP Comun"));
    EXPECT_EQ(eq->Fields(QStringLiteral("UltimaSecuencia")).Value().toString().trimmed(),
              QStringLiteral("1"));
    // Only the date part is compared: the entry's date, 14/05/2024.
    EXPECT_EQ(eq->Fields(QStringLiteral("FhUltimoMantenimiento")).Value().toDateTime().date(),
              QDate(2024, 5, 14));
}

TEST_F(GrabacionDiariosTest, ABlankTaskCommitsNothingButStillFeedsTheScheduler) {
    // A task of spaces alone counts as blank.
    d.IdTarea.Text = QStringLiteral("  ");
    Corre();
    EXPECT_FALSE(e.HayError);
    // No entry row and no task row are written, and no task update is sent at all, yet the
    // scheduler is still called once.
    EXPECT_EQ(Entradas(), base);
    EXPECT_EQ(Tareas(), baseTareas);
    EXPECT_EQ(llamadas.size(), 1u);
    for (const QString& s : sentencias)
        EXPECT_FALSE(s.startsWith(QStringLiteral("UPDATE V_MV_CPTETAREAS"))) << s.toStdString();
}

TEST_F(GrabacionDiariosTest, AnOrderWithoutEquipmentCallsNoScheduler) {
    // No equipment code on the order: the entry is still saved but no scheduler call is made.
    gConexion().EjecutarSQL(QStringLiteral("UPDATE V_MV_CPTE SET CODIGOMANT = NULL WHERE IDCOMPROBANTE = '") +
                            kOrden + "'");
    Corre();
    EXPECT_EQ(Entradas(), base + 1);
    EXPECT_TRUE(llamadas.empty());
}

TEST_F(GrabacionDiariosTest, DeletingTheLoadedEntryClearsItsTasksFinishAlthoughOthersRemain) {
    // Both tasks get a real start and finish so the delete's effect on each shows.
    gConexion().EjecutarSQL(
        QStringLiteral("UPDATE V_MV_CPTETAREAS SET FECHAREALINICIO = '10/05/2024', FECHAREALFIN = "
                       "'12/05/2024' WHERE IDTAREA IN ('0001', '0002')"));
    // Two entries on task 0001; the first becomes the loaded one to delete.
    const long id = Inserta(QStringLiteral("9071,'OT','%1',0,'0001'"));
    Inserta(QStringLiteral("9072,'OT','%1',0,'0001'"));
    e.EsBaja = e.RegistroCargado = true;
    e.IdRegistro = id;
    Corre();
    EXPECT_FALSE(e.HayError);
    EXPECT_FALSE(e.RegistroCargado);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT ID FROM V_MV_DIARIOS WHERE ID = %1").arg(id)), 0);
    // The other entry, 9072, remains.
    EXPECT_EQ(Entradas(), base + 1);
    auto t = Tarea("0001");
    // Task 0001 loses its finish although 9072 still points at it, and keeps its start.
    EXPECT_TRUE(t->Fields(QStringLiteral("FechaRealFin")).IsNull());
    EXPECT_EQ(t->Fields(QStringLiteral("FechaRealInicio")).Value().toDateTime(), Dia(2024, 5, 10));
    EXPECT_EQ(Fecha("0002", "FechaRealFin"), Dia(2024, 5, 12));  // only the entry's task
    // A delete makes no scheduler call.
    EXPECT_TRUE(llamadas.empty());
}

TEST_F(GrabacionDiariosTest, DeletingAllTakesEveryEntryOfTheOrderKeyAndNoOther) {
    // Task rows of the complement too: the one with an entry is cleared, the other stays.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA) VALUES "
                           "('OT','%1',1,'0002'), ('OT','%1',1,'0003')")
                .arg(kOrden));
    // Every task row, of both complements, starts with a finish of 12/05/2024.
    gConexion().EjecutarSQL(QStringLiteral("UPDATE V_MV_CPTETAREAS SET FECHAREALFIN = '12/05/2024'"));
    // Entries of complements 0 and 1, one with TC XX, and 9084 under order 001000000002X, the only
    // one outside the key.
    Inserta(QStringLiteral("9081,'OT','%1',0,'0001'"));
    Inserta(QStringLiteral("9082,'XX','%1',1,'0002'"));
    Inserta(QStringLiteral("9083,'OT','%1',0,'0002'"));
    Inserta(QStringLiteral("9084,'OT','%1',0,'0001'"), QStringLiteral("001000000002X"));
    e.EsBaja = true;
    Corre();
    EXPECT_FALSE(e.HayError);
    // Every entry under the key is gone, whatever its TC or complement, including those there
    // before the test.
    EXPECT_EQ(Entradas(), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT ID FROM V_MV_DIARIOS WHERE IDDIARIO = 9084")), 1);
    EXPECT_TRUE(Tarea("0001")->Fields(QStringLiteral("FechaRealFin")).IsNull());
    EXPECT_TRUE(Tarea("0002")->Fields(QStringLiteral("FechaRealFin")).IsNull());
    // A missing row comes back as a valid string, so the not-valid check below passes only on a
    // row whose finish is NULL.
    const auto finDelComplemento = [](const char* tarea) {  // invalid for Null
        auto t = Lee(QStringLiteral("SELECT FECHAREALFIN FROM V_MV_CPTETAREAS WHERE IDCOMPROBANTE = '%1' AND "
                                    "IDCOMPLEMENTO = 1 AND IDTAREA = '%2'")
                         .arg(kOrden, QString::fromLatin1(tarea)));
        return t->EOF_() ? QVariant(QStringLiteral("sin fila")) : t->Fields(0).Value();
    };
    // Complement 1's task 0002 had entry 9082 and is cleared; its 0003 had none and keeps
    // 12/05/2024.
    EXPECT_FALSE(finDelComplemento("0002").isValid());
    EXPECT_EQ(finDelComplemento("0003").toDateTime(), Dia(2024, 5, 12));
    EXPECT_TRUE(llamadas.empty());
    // An order without entries: the single select, then the commit.
    sentencias.clear();
    // With no entries left, the second delete sends nothing against the task table.
    Corre();
    EXPECT_FALSE(e.HayError);
    EXPECT_EQ(sentencias.filter(QStringLiteral("V_MV_CPTETAREAS")).size(), 0);
}

TEST_F(GrabacionDiariosTest, AConstraintFailureAnsweredAbortLeavesEverythingAsBefore) {
    OtroPuestoGrabaLaTarea();
    // Abort is the answer to the error box.
    dialogos->ExpectMsgBox(vbAbort, QStringLiteral("Ha Ocurrido el Siguiente Error: "));
    d.IdTarea.Text = QStringLiteral("0001");
    Corre();
    EXPECT_TRUE(e.HayError);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Aviso al Operador"));
    // The box offers Abort, Retry and Ignore with Abort as default; its text ends with the
    // engine's duplicate-index code.
    EXPECT_EQ(dialogos->Shown()[0].style, vbCritical | vbAbortRetryIgnore | vbDefaultButton1);
    EXPECT_TRUE(
        dialogos->Shown()[0].text.endsWith(QStringLiteral(", %1").arg(ado::kNativeDuplicateIndexRow)));
    // Abort undoes everything: no entry, and task 0001 gets no real start and no NROEXP.
    EXPECT_EQ(Entradas(), base);
    EXPECT_TRUE(Tarea("0001")->Fields(QStringLiteral("FechaRealInicio")).IsNull());
    EXPECT_TRUE(Tarea("0001")->Fields(QStringLiteral("NROEXP")).IsNull());
    // The recordset is left out of edit mode and the connection's error list empty.
    EXPECT_EQ(rs->EditMode(), ado::adEditNone);
    EXPECT_EQ(gConexion().Conexion()->errors().Count(), 0);
    // Focus goes to box 0, IdDiario.
    EXPECT_EQ(enfocadas, QList<int>{0});
    EXPECT_TRUE(llamadas.empty());
}

// Answers the boxes from the script after the user has removed the cause.
class DialogosQueArreglan : public DialogService {
public:
    DialogosQueArreglan(DialogService& base, std::function<void()> arreglo)
        : base_(base), arreglo_(std::move(arreglo)) {}
    int MsgBox(const QString& text, int style, const QString& title) override {
        // std::exchange empties arreglo_ before calling its old value, so the callback runs at the
        // first box only and every later box just passes through.
        if (arreglo_) std::exchange(arreglo_, {})();
        return base_.MsgBox(text, style, title);
    }
    QString InputBox(const QString& p, const QString& t, const QString& d) override {
        return base_.InputBox(p, t, d);
    }
    int ShowModal(QObject& dialog) override { return base_.ShowModal(dialog); }
    bool PideLogin(SolicitudLogin& login) override { return base_.PideLogin(login); }
    QString Busca(const SolicitudBusqueda& b) override { return base_.Busca(b); }

private:
    // Not owned: the wrapped service must outlive this wrapper.
    DialogService& base_;
    std::function<void()> arreglo_;
};

// A save that "Reintentar" carried to its commit is a save that went through:
// no error is reported for it, so the form clears as after any other.
TEST_F(GrabacionDiariosTest, RetryAfterTheCauseIsRemovedCommitsOnceAndReportsNoError) {
    OtroPuestoGrabaLaTarea();
    dialogos->ExpectMsgBox(vbRetry, QStringLiteral("Ha Ocurrido el Siguiente Error: "));
    // At the first box the callback deletes the other station's entry, so the unique index no
    // longer collides when the save retries; the previous service is put back right after the run.
    auto previo = SetDialogService(std::make_unique<DialogosQueArreglan>(*dialogos, [] {
        gConexion().EjecutarSQL(
            QStringLiteral("DELETE FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '009900000001X'"));
    }));
    Corre();
    SetDialogService(std::move(previo));
    // The retried save committed: no error, state cleared, one entry and one task added, one
    // scheduler call.
    EXPECT_FALSE(e.HayError);
    EXPECT_FALSE(e.RegistroCargado);
    EXPECT_EQ(Entradas(), base + 1);
    EXPECT_EQ(Tareas(), baseTareas + 1);
    EXPECT_EQ(llamadas.size(), 1u);
}

TEST_F(GrabacionDiariosTest, AValueOfTheWrongTypeNamesItsBoxAndWritesNothing) {
    // 31 February is no date, so FechaRealFin fails conversion; the box names FECHA/FechaRealFin
    // and the focus goes to index 13.
    d.FechaRealFin.Text = QStringLiteral("31/02/2024");
    dialogos->ExpectMsgBox(vbOK);
    // Task 0001 is chosen so its row can be checked untouched.
    d.IdTarea.Text = QStringLiteral("0001");
    Corre();
    EXPECT_TRUE(e.HayError);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    const ShownBox& b = dialogos->Shown()[0];
    EXPECT_EQ(b.text, QStringLiteral("Verifique las siguientes opciones: ") + kCrLf + kCrLf +
                          QStringLiteral("1) Ha ingresado letras donde debe ingresar numeros") + kCrLf +
                          kCrLf + QStringLiteral("2) Debe ingresar una fecha y el formato es incorrecto") +
                          kCrLf + kCrLf + QStringLiteral("En el campo: FECHA/FechaRealFin"));
    EXPECT_EQ(b.title, QStringLiteral("Error en conversion de datos"));
    EXPECT_EQ(b.style, vbCritical | vbOKOnly);
    EXPECT_EQ(enfocadas, QList<int>{13});
    EXPECT_EQ(Entradas(), base);
    EXPECT_TRUE(Tarea("0001")->Fields(QStringLiteral("FechaRealInicio")).IsNull());
    EXPECT_TRUE(llamadas.empty());
}

TEST_F(GrabacionDiariosTest, ADateThatIsNoneIsAskedAboutAndIgnoredTheNextColumnNamesItsBox) {
    // An unreadable Fecha brings first a box titled with Actualizar Datos, answered Ignore; the
    // save still fails with a conversion box naming fecha/FECHA and the focus on index 1.
    d.Fecha.Text = QStringLiteral("xx");
    dialogos->ExpectMsgBox(vbIgnore);
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("En el campo: fecha/FECHA"));
    Corre();
    EXPECT_TRUE(e.HayError);
    ASSERT_EQ(dialogos->Shown().size(), 2u);
    EXPECT_TRUE(dialogos->Shown()[0].title.contains(QStringLiteral("Actualizar Datos")));
    EXPECT_EQ(enfocadas, QList<int>{1});
    EXPECT_EQ(Entradas(), base);
    EXPECT_TRUE(llamadas.empty());
}

// Failures no retry can mend: a loaded entry another station changed since it
// was shown, and the database file moved away meanwhile. One box with
// "Aceptar" alone says what happened and what to do; nothing is written and
// the run is a failed one, whatever the service answers.
struct SinReintento {
    const char* nombre;
    // The icon flag the one box must carry next to vbOKOnly.
    int icono;
    const char* texto;  // part of the box's text
};

class SinReintentoDiarios : public GrabacionDiariosTest, public ::testing::WithParamInterface<SinReintento> {
protected:
    // The cause, brought about by another station or by hand.
    void Provoca() {
        // The file is renamed after it was opened; the box must say TEST.db is no longer the file
        // opened.
        if (QString::fromLatin1(GetParam().nombre) == QLatin1String("ArchivoMovido")) {
            ASSERT_TRUE(QFile::rename(db.folder.File(QStringLiteral("TEST.db")),
                                      db.folder.File(QStringLiteral("MOVIDA.db"))));
            return;
        }
        // Otherwise a stored entry is loaded while EntradaMostrada holds a text unlike that row,
        // so the row reads as changed since it was shown.
        e.IdRegistro = Inserta(QStringLiteral("9400,'OT','%1',0,'0003'"));
        e.RegistroCargado = true;
        e.EntradaMostrada = QStringList{QStringLiteral("como se mostró antes del cambio")};
    }
};

TEST_P(SinReintentoDiarios, OneBoxWithAceptarAloneAndNothingWritten) {
    Provoca();
    const long antes = Entradas();
    // The script answers Retry, yet the box offers OK alone and the run still fails.
    dialogos->ExpectMsgBox(vbRetry, QString::fromUtf8(GetParam().texto));  // a retry is not on offer
    Corre();
    EXPECT_TRUE(e.HayError);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].style, GetParam().icono | vbOKOnly);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(Entradas(), antes);
    EXPECT_EQ(Tareas(), baseTareas);
    // Task 0003 has either no row or no real start.
    EXPECT_TRUE(Tarea("0003")->EOF_() || Tarea("0003")->Fields(QStringLiteral("FechaRealInicio")).IsNull());
}

// Each case is named after its nombre, FilaCambiada or ArchivoMovido.
INSTANTIATE_TEST_SUITE_P(Causas, SinReintentoDiarios,
                         ::testing::Values(SinReintento{"FilaCambiada", vbExclamation,
                                                        "Vuelva a llamar el registro"},
                                           SinReintento{"ArchivoMovido", vbCritical,
                                                        "TEST.db\" ya no es el archivo que se abrió"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Without its transaction the save could not be undone, nor a killed program's
// half of it: a begin that fails and is answered Ignore ends the save unwritten.
TEST_F(GrabacionDiariosTest, ABeginThatFailsAndIsIgnoredWritesNothing) {
    // Replaces the fixture's trace: the first BEGIN throws, later ones pass, and sentencias
    // records nothing in this test.
    gConexion().Conexion()->SetStatementTrace([vez = 0](const QString& s) mutable {
        if (s.startsWith(QStringLiteral("BEGIN")) && vez++ == 0) throw std::runtime_error("sin bloqueo");
    });
    dialogos->ExpectMsgBox(vbIgnore);
    // Ignore on the failed begin ends the save with an error and nothing written.
    Corre();
    EXPECT_TRUE(e.HayError);
    EXPECT_EQ(Entradas(), base);
    EXPECT_EQ(Tareas(), baseTareas);
    EXPECT_TRUE(llamadas.empty());
}

// The engine may undo the whole transaction at a failure (a full disk): a
// retry once the cause is gone must not store the rest of the save alone.
TEST_F(GrabacionDiariosTest, ARetryAfterTheEngineUndidTheTransactionStoresNoHalf) {
    // The trigger rolls back the whole transaction at the entry's insert.
    gConexion().Conexion()->ExecuteParams(
        "CREATE TRIGGER DESHACE BEFORE INSERT ON V_MV_DIARIOS "
        "BEGIN SELECT RAISE(ROLLBACK, 'deshecha'); END",
        {});
    // The first box carries the trigger's message and is answered Retry, with the trigger dropped
    // before it returns; the second says the transaction was undone and is answered Abort, leaving
    // nothing of the save stored.
    dialogos->ExpectMsgBox(vbRetry, QStringLiteral("deshecha"));
    dialogos->ExpectMsgBox(vbAbort, QStringLiteral("deshizo"));
    auto previo = SetDialogService(std::make_unique<DialogosQueArreglan>(*dialogos, [this] {
        // The trigger is dropped through a connection of its own to the same file.
        ado::Connection::OpenSqlite(db.folder.File(QStringLiteral("TEST.db")))
            ->ExecuteParams(QStringLiteral("DROP TRIGGER DESHACE"), {});
    }));
    Corre();
    SetDialogService(std::move(previo));
    EXPECT_TRUE(e.HayError);
    EXPECT_EQ(Entradas(), base);
    EXPECT_EQ(Tareas(), baseTareas);
    EXPECT_TRUE(llamadas.empty());
}

}  // namespace
}  // namespace qz::test::grabacion_diarios
