// What the program itself writes into the equipment on show (an incident's
// save, the closing of an order, a daily entry on one of its orders, the oil
// type's programme, the customer completion) is no other user's change: the
// user's change after it is stored with F10, without a box, together with what
// the action wrote. Another station's change since the equipment was called
// up is still refused, before the action or after it.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "EquiposFixture.h"
#include "common/MenusGuionados.h"
#include "common/Teclado.h"
#include "equipment/SeguimientoFormulario.h"
#include "incidents/FrmNovedades.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSTab.h"
#include "platform/controls/UtilVek.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test::escrituras_propias {
namespace {

const QString kOtroUsuario = QString::fromUtf8("otro usuario la modificó");
const QString kOrden = QStringLiteral("001000000001X");  // of CMP-001, 430 hours

class EscriturasPropias;

// A road by which the program writes the row of the equipment on show.
struct Ruta {
    const char* nombre;
    const char* equipo;
    const char* prepara;  // the row as the road needs it, before the call-up (or nothing)
    std::function<void(EscriturasPropias&)> accion;
    const char* columna;  // a column the action writes
    const char* valor;    // ... and what it stores there
    const char* ajena;    // another station's change of that column (SET clause)
};

void PrintTo(const Ruta& r, std::ostream* os) {
    *os << r.nombre;
}

class EscriturasPropias : public EquiposTest {
public:
    EscriturasPropias() {
        SetClock([] { return QDateTime(QDate(2025, 6, 30), QTime(10, 15)); });
        forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
        forma->Lanzador = [](const QString&, const QString&, std::int32_t&) {};
        gConexion().EjecutarSQL(QStringLiteral("DELETE FROM MV_AGENDANOVEDADES"));
        Carga();
    }
    ~EscriturasPropias() override {
        if (frmMVDiarios::HayInstancia()) {
            frmMVDiarios::Instancia().llamadainterna = true;
            frmMVDiarios::Instancia().Form_Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetClock({});
    }

    // The first value `sql` reads, as a box shows it.
    static QString Lee(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        return rs->EOF_() ? QStringLiteral("<sin fila>") : gUtil().ValorATexto(rs->Fields(0).Value());
    }
    // A column of the equipment as stored, as a box shows it.
    static QString Guardado(const char* codigo, const char* columna) {
        return Lee(QStringLiteral("SELECT %1 FROM V_MA_MANTENIMIENTOS WHERE Codigo = '%2'")
                       .arg(QLatin1String(columna), QLatin1String(codigo)));
    }
    // A statement of another station, on a connection of its own.
    void OtroPuesto(const QString& sql) {
        auto otro = ado::Connection::OpenSqlite(db.folder.File(QStringLiteral("TEST.db")));
        otro->Execute(sql);
    }
    void OtroPuestoCambia(const char* codigo, const QString& set) {
        OtroPuesto(QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET %1 WHERE Codigo = '%2'")
                       .arg(set, QLatin1String(codigo)));
    }
    // Types over a box of the equipment form, as the user does.
    void Teclea(const char* dataField, const QString& texto) {
        QApplication::setActiveWindow(forma);
        CampoTexto& caja = Campo(dataField);
        caja.setFocus();
        caja.selectAll();
        Escribe(texto);
    }
    void F10() {
        QApplication::setActiveWindow(forma);
        Campo("Modelo").setFocus();
        Pulsa(Qt::Key_F10);
    }
    void Pagina(int pagina) {
        forma->SSTab1->setTab(pagina);
        QApplication::processEvents();
    }
    void Clic(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // The incident window as the user fills it: `teclea` in its boxes, F2
    // (unless `graba` is false), Esc.
    void Novedad(const std::function<void(FrmNovedades&)>& teclea, const std::function<void()>& alCerrar = {},
                 bool graba = true) {
        menus->ExpectModal([=](QDialog& d) {
            auto& f = static_cast<FrmNovedades&>(d);
            f.show();
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            teclea(f);
            if (graba) Pulsa(Qt::Key_F2);
            if (alCerrar) alCerrar();
            Pulsa(Qt::Key_Escape);
            return f.result();
        });
    }
    static void TecleaEn(CampoTexto& caja, const QString& texto) {
        caja.setFocus();
        caja.selectAll();
        Escribe(texto);
    }
    void NuevaNovedad(const QString& detalle, const QString& horas = QString(),
                      const std::function<void()>& alCerrar = {}) {
        Pagina(2);
        Novedad(
            [=](FrmNovedades& f) {
                if (!horas.isEmpty()) TecleaEn(f.Campo("HsActuales"), horas);
                TecleaEn(f.Campo("Detalle"), detalle);
            },
            alCerrar);
        ClicNuevaNovedad();
    }
    void ClicNuevaNovedad() { Clic(forma->Toolbar3->widgetForAction(forma->Toolbar3->actions().at(0))); }
    static int Novedades(const char* codigo) {
        return Lee(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE CodigoMant = '%1'")
                       .arg(codigo))
            .toInt();
    }
    // How the user opens the list's incident.
    enum Abre { DobleClic, Enter, BotonEditar };
    // The list's one incident opened so.
    void AbreNovedad(Abre abre) {
        ListView& lista = *forma->LvwNov;
        ASSERT_EQ(lista.ItemCount(), 1);
        const QPoint fila = lista.visualItemRect(lista.Item(1)).center();
        switch (abre) {
            case DobleClic:
                QTest::mouseDClick(lista.viewport(), Qt::LeftButton, {}, fila);
                break;
            case Enter:
                QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, fila);
                lista.setFocus();
                QTest::keyClick(&lista, Qt::Key_Return);
                break;
            case BotonEditar:
                QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, fila);
                Clic(forma->Toolbar3->widgetForAction(forma->Toolbar3->actions().at(1)));
                break;
        }
    }
    // The first incident of the list, its text typed over.
    void EditaNovedad() {
        Pagina(2);
        Novedad([](FrmNovedades& f) { TecleaEn(f.Campo("Detalle"), QStringLiteral("Texto corregido")); });
        AbreNovedad(Enter);
    }
    // GEN-001 called up and a box of the form typed over.
    void LlamaYTeclea(const char* columna, const QString& valor) {
        Llama(QStringLiteral("GEN-001"));
        ASSERT_TRUE(forma->EsRegistroModificado());
        Teclea(columna, valor);
    }
    // A right click on the demo order of the pending grid, the menu's entry chosen.
    void MenuOrden(const char* entrada) {
        Pagina(3);
        FlexGrid& g = *forma->MSFlexGrid2;
        int fila = 1;
        while (fila < g.Rows() && g.TextMatrix(fila, 0) != kOrden) ++fila;
        ASSERT_LT(fila, g.Rows());
        g.SetRow(fila);
        g.SetCol(0);
        menus->ChooseMenuEntry(QString::fromLatin1(entrada));
        QTest::mouseClick(g.viewport(), Qt::RightButton, Qt::NoModifier,
                          QPoint(20, TwipsAPixelesY(g.CellTop() + g.CellHeight() / 2, g)));
    }
    void FinalizaOrden() {
        menus->ExpectMsgBox(vbYes, QStringLiteral("Confirma Finalizar la OT ") + kOrden);
        MenuOrden("EmergenteXII_FinalizarOrden");
    }
    // Task 0001 of the order with 500 hours, saved in the daily entry window opened from the grid.
    void DiarioDeLaOrden() {
        MenuOrden("EmergenteXII_CargarTareaDiaria");
        ASSERT_TRUE(frmMVDiarios::HayInstancia());
        frmMVDiarios& d = frmMVDiarios::Instancia();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        TecleaEn(d.Campo("IdTarea"), QStringLiteral("0001"));
        Pulsa(Qt::Key_Return);
        TecleaEn(d.Campo("Hs"), QStringLiteral("500"));
        Pulsa(Qt::Key_F10);
    }
    void OfertaAceite() {
        menus->ExpectMsgBox(vbYes, QString::fromUtf8("¿Desea asignarlo al equipo?"));
        Teclea("Aceite", QStringLiteral("0001"));
        Pulsa(Qt::Key_Return);
    }
    void CompletaCliente() {
        Pagina(1);
        menus->ExpectMsgBox(vbYes, QStringLiteral("buscando en las ultimas OT"))
            .ExpectMsgBox(vbOK, QStringLiteral("Proceso Finalizado"));
        Clic(forma->CmdObtener);
    }

    ScopedMenus menus;
};

class PorCadaRuta : public EscriturasPropias, public ::testing::WithParamInterface<Ruta> {};

// Typed before the action and after it, both stored with what the action wrote; no box.
TEST_P(PorCadaRuta, TheUsersChangeAfterTheActionIsStoredWithF10) {
    const Ruta& r = GetParam();
    if (*r.prepara) OtroPuesto(QString::fromLatin1(r.prepara));
    Llama(QString::fromLatin1(r.equipo));
    ASSERT_TRUE(forma->EsRegistroModificado());
    Teclea("Serie", QStringLiteral("S-ANTES"));
    r.accion(*this);
    ASSERT_TRUE(menus->AllAnswered());
    ASSERT_EQ(Guardado(r.equipo, r.columna), QString::fromLatin1(r.valor)) << "what the action stores";
    EXPECT_EQ(Campo(r.columna).Text(), QString::fromLatin1(r.valor)) << "the box shows what is stored";
    const size_t cajas = menus->Shown().size();
    Teclea("Modelo", QStringLiteral("M-DESPUES"));
    F10();
    EXPECT_EQ(menus->Shown().size(), cajas) << menus->Shown().back().text.toStdString();
    EXPECT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Guardado(r.equipo, "Modelo"), "M-DESPUES");
    EXPECT_EQ(Guardado(r.equipo, "Serie"), "S-ANTES");
    EXPECT_EQ(Guardado(r.equipo, r.columna), QString::fromLatin1(r.valor));
}

// Another station's change of the model, the column the user changes, made
// before the action: F10 is refused and the other's model stays.
TEST_P(PorCadaRuta, AnotherStationsChangeBeforeTheActionIsStillRefused) {
    const Ruta& r = GetParam();
    if (*r.prepara) OtroPuesto(QString::fromLatin1(r.prepara));
    Llama(QString::fromLatin1(r.equipo));
    OtroPuestoCambia(r.equipo, QStringLiteral("Modelo = 'M-OTRO'"));
    r.accion(*this);
    ASSERT_TRUE(menus->AllAnswered());
    Teclea("Modelo", QStringLiteral("M-DESPUES"));
    menus->ExpectMsgBox(vbOK, kOtroUsuario);
    F10();
    EXPECT_TRUE(menus->AllAnswered());
    EXPECT_TRUE(forma->HayErrorActivo());
    EXPECT_EQ(Guardado(r.equipo, "Modelo"), "M-OTRO");
    EXPECT_EQ(Guardado(r.equipo, r.columna), QString::fromLatin1(r.valor));
}

// Another station's change of a column the action then writes: what the form
// read of it is no longer stored, and F10 says so as before.
TEST_P(PorCadaRuta, AnotherStationsChangeOfTheActionsColumnIsStillRefused) {
    const Ruta& r = GetParam();
    if (*r.prepara) OtroPuesto(QString::fromLatin1(r.prepara));
    Llama(QString::fromLatin1(r.equipo));
    OtroPuestoCambia(r.equipo, QString::fromLatin1(r.ajena));
    const QString antes = Guardado(r.equipo, r.columna);
    r.accion(*this);
    ASSERT_TRUE(menus->AllAnswered());
    const QString escrito = Guardado(r.equipo, r.columna);
    Teclea("Modelo", QStringLiteral("M-DESPUES"));
    menus->ExpectMsgBox(vbOK, kOtroUsuario);
    F10();
    EXPECT_TRUE(menus->AllAnswered());
    EXPECT_TRUE(forma->HayErrorActivo());
    EXPECT_NE(Guardado(r.equipo, "Modelo"), "M-DESPUES");
    EXPECT_EQ(Guardado(r.equipo, r.columna), escrito) << "was " << antes.toStdString();
}

const Ruta kRutas[] = {
    {"NovedadNueva", "GEN-001", "",
     [](EscriturasPropias& t) { t.NuevaNovedad(QStringLiteral("No arranca")); }, "HsMantenimientoEsp", "0",
     "HsMantenimientoEsp = 5"},
    {"NovedadEditada", "CMP-001",
     "INSERT INTO MV_AGENDANOVEDADES (FECHAHORA, USUARIO, IDTAREA, CUENTA, DETALLE, PRIORIDAD, PARA, "
     "CodigoEstado, Numero, Unegocio, CodigoMant) VALUES ('06/03/2024 09:30', 'demo', '0004', '000001', "
     "'Pierde presion', 1, 'tecnico', '0002', 1, '   1', 'CMP-001')",
     [](EscriturasPropias& t) { t.EditaNovedad(); }, "HsMantenimientoEsp", "0", "HsMantenimientoEsp = 5"},
    {"NovedadConHoras", "CMP-001", "",
     [](EscriturasPropias& t) { t.NuevaNovedad(QStringLiteral("Horas al dia"), QStringLiteral("230")); },
     "HsActuales", "230", "HsMantenimientoEsp = 5"},
    {"FinalizarOrden", "CMP-001", "", [](EscriturasPropias& t) { t.FinalizaOrden(); }, "HsActuales", "430",
     "HsActuales = 220"},
    {"DiarioDeLaOrden", "CMP-001", "", [](EscriturasPropias& t) { t.DiarioDeLaOrden(); }, "HsActuales", "500",
     "HsActuales = 220"},
    {"OfertaAceite", "GEN-001",
     "UPDATE V_MA_MANTENIMIENTOS SET IdMantenimiento = NULL WHERE Codigo = 'GEN-001'",
     [](EscriturasPropias& t) { t.OfertaAceite(); }, "IdMantenimiento", "1", "IdMantenimiento = '2'"},
    {"CompletaCliente", "CMP-001", "UPDATE V_MA_MANTENIMIENTOS SET CUENTA = NULL WHERE Codigo = 'CMP-001'",
     [](EscriturasPropias& t) { t.CompletaCliente(); }, "CUENTA", "000001", "CUENTA = ''"},
};

INSTANTIATE_TEST_SUITE_P(Rutas, PorCadaRuta, ::testing::ValuesIn(kRutas),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Another station's change of a counter after the incident window's save and
// before it closes: the save had not written it, and F10 is refused.
TEST_F(EscriturasPropias, AnotherStationsChangeWhileTheIncidentWindowIsOpenIsStillRefused) {
    Llama(QStringLiteral("CMP-001"));
    NuevaNovedad(QStringLiteral("Horas al dia"), QStringLiteral("230"),
                 [this] { OtroPuestoCambia("CMP-001", QStringLiteral("HsSemanales = 45")); });
    ASSERT_TRUE(menus->AllAnswered());
    ASSERT_EQ(Guardado("CMP-001", "HsActuales"), "230");
    Teclea("Modelo", QStringLiteral("M-DESPUES"));
    menus->ExpectMsgBox(vbOK, kOtroUsuario);
    F10();
    EXPECT_TRUE(menus->AllAnswered());
    EXPECT_EQ(Guardado("CMP-001", "HsSemanales"), "45");
    EXPECT_EQ(Guardado("CMP-001", "Modelo"), "GA 30");
}

// Another station's change while the order's closing shows why it stored
// nothing: the value typed over the box before must not go over it with F10.
TEST_F(EscriturasPropias, AnotherStationsChangeWhileTheClosingSaysWhyItStoredNothingIsStillRefused) {
    Llama(QStringLiteral("CMP-001"));
    Teclea("HsActuales", QStringLiteral("999"));
    OtroPuesto(QStringLiteral("UPDATE V_MV_CPTE SET Finalizada = 1"));
    menus->ExpectMsgBox(vbYes, QStringLiteral("Confirma Finalizar la OT ") + kOrden)
        .ExpectMsgBox(vbOK, QStringLiteral("fue finalizada"),
                      [this] { OtroPuestoCambia("CMP-001", QStringLiteral("HsActuales = 777")); });
    MenuOrden("EmergenteXII_FinalizarOrden");
    ASSERT_TRUE(menus->AllAnswered());
    menus->ExpectMsgBox(vbOK, kOtroUsuario);
    F10();
    EXPECT_TRUE(menus->AllAnswered());
    EXPECT_EQ(Guardado("CMP-001", "HsActuales"), "777");
}

// A box the user typed over before the action keeps what was typed, and F10
// stores it: the user's change, not another station's.
TEST_F(EscriturasPropias, ABoxTypedOverBeforeTheActionKeepsTheTypedValue) {
    Llama(QStringLiteral("CMP-001"));
    Teclea("HsActuales", QStringLiteral("999"));
    FinalizaOrden();
    ASSERT_TRUE(menus->AllAnswered());
    ASSERT_EQ(Guardado("CMP-001", "HsActuales"), "430");
    EXPECT_EQ(Campo("HsActuales").Text(), "999");
    const size_t cajas = menus->Shown().size();
    F10();
    EXPECT_EQ(menus->Shown().size(), cajas) << menus->Shown().back().text.toStdString();
    EXPECT_EQ(Guardado("CMP-001", "HsActuales"), "999");
}

// What the action stored and the boxes show is nothing unsaved: the close asks nothing.
TEST_F(EscriturasPropias, AfterTheActionAloneTheCloseAsksNothing) {
    Llama(QStringLiteral("CMP-001"));
    NuevaNovedad(QStringLiteral("Horas al dia"), QStringLiteral("230"));
    ASSERT_TRUE(menus->AllAnswered());
    ASSERT_EQ(Campo("HsActuales").Text(), "230");
    const size_t cajas = menus->Shown().size();
    forma->close();
    EXPECT_EQ(menus->Shown().size(), cajas) << menus->Shown().back().text.toStdString();
    EXPECT_EQ(fines, QList<int>{0});
}

// A counter of GEN-001 typed over on the form before a new incident.
struct Tipeado {
    const char* columna;
    const char* valor;
};

void PrintTo(const Tipeado& t, std::ostream* os) {
    *os << t.columna;
}

class ContadorTipeado : public EscriturasPropias, public ::testing::WithParamInterface<Tipeado> {
protected:
    QString Valor() const { return QString::fromLatin1(GetParam().valor); }
};

// The window shows the typed value and F2 stores it with the incident, no box;
// back on the form the box keeps it, and F10 stores it.
TEST_P(ContadorTipeado, TheIncidentStoresItAndTheFormKeepsIt) {
    const char* columna = GetParam().columna;
    LlamaYTeclea(columna, Valor());
    QString enLaVentana;
    Pagina(2);
    Novedad([&enLaVentana, columna](FrmNovedades& f) {
        enLaVentana = f.Campo(columna).Text();
        TecleaEn(f.Campo("Detalle"), QStringLiteral("No arranca"));
    });
    ClicNuevaNovedad();
    ASSERT_TRUE(menus->AllAnswered());
    EXPECT_EQ(enLaVentana, Valor());
    ASSERT_EQ(menus->Shown().size(), 1u) << "the window alone: " << menus->Shown().back().text.toStdString();
    EXPECT_EQ(Novedades("GEN-001"), 1);
    EXPECT_EQ(Guardado("GEN-001", columna), Valor());
    EXPECT_EQ(Campo(columna).Text(), Valor());
    F10();
    EXPECT_EQ(menus->Shown().size(), 1u) << menus->Shown().back().text.toStdString();
    EXPECT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Guardado("GEN-001", columna), Valor());
}

// Another station's change of the same counter after the call-up: F2 says so
// and stores nothing, the other's value stays.
TEST_P(ContadorTipeado, AnotherStationsChangeSinceTheCallUpIsStillRefused) {
    const char* columna = GetParam().columna;
    LlamaYTeclea(columna, Valor());
    OtroPuestoCambia("GEN-001", QStringLiteral("%1 = 77").arg(QLatin1String(columna)));
    menus->ExpectMsgBox(vbOK, kOtroUsuario).ExpectMsgBox(vbYes, QStringLiteral("abandonar"));
    NuevaNovedad(QStringLiteral("No arranca"));
    EXPECT_TRUE(menus->AllAnswered());
    EXPECT_EQ(Novedades("GEN-001"), 0);
    EXPECT_EQ(Guardado("GEN-001", columna), "77");
}

INSTANTIATE_TEST_SUITE_P(Contadores, ContadorTipeado,
                         ::testing::Values(Tipeado{"HsActuales", "120"}, Tipeado{"HsSemanales", "45"}),
                         [](const auto& info) { return std::string(info.param.columna); });

// A counter typed over on the form, then a stored incident of the equipment
// opened from the list: its window shows the stored counters, and what the
// user does there decides what the form shows and F10 stores.
struct Edicion {
    const char* nombre;
    EscriturasPropias::Abre abre;
    bool graba;               // F2 in the window, or Esc alone
    const char* enLaVentana;  // typed over the window's HsActuales (or nothing)
    const char* queda;        // what the form then shows and F10 stores
};

void PrintTo(const Edicion& e, std::ostream* os) {
    *os << e.nombre;
}

// GEN-001 with one stored incident in the list.
class NovedadGuardada : public EscriturasPropias {
protected:
    NovedadGuardada() {
        OtroPuesto(QStringLiteral(
            "INSERT INTO MV_AGENDANOVEDADES (FECHAHORA, USUARIO, IDTAREA, CUENTA, DETALLE, PRIORIDAD, PARA, "
            "CodigoEstado, Numero, Unegocio, CodigoMant) VALUES ('06/03/2024 09:30', 'demo', '0004', "
            "'000002', 'No arranca', 1, 'tecnico', '0002', 1, '   1', 'GEN-001')"));
    }
};

class ContadorTipeadoNovedadEditada : public NovedadGuardada, public ::testing::WithParamInterface<Edicion> {
protected:
    static QString Detalle() { return Lee(QStringLiteral("SELECT Detalle FROM MV_AGENDANOVEDADES")); }
    // The incident opened as the case says, the window's counter as it showed it.
    void Edita(QString& mostrado) {
        const Edicion& e = GetParam();
        Pagina(2);
        Novedad(
            [&mostrado, e](FrmNovedades& f) {
                mostrado = f.Campo("HsActuales").Text();
                if (*e.enLaVentana) TecleaEn(f.Campo("HsActuales"), QString::fromLatin1(e.enLaVentana));
                if (e.graba) TecleaEn(f.Campo("Detalle"), QStringLiteral("Texto corregido"));
            },
            {}, e.graba);
        AbreNovedad(e.abre);
    }
};

// No box anywhere; the form shows what the user typed last and F10 stores it.
TEST_P(ContadorTipeadoNovedadEditada, TheValueTypedLastIsShownAndStored) {
    const Edicion& e = GetParam();
    LlamaYTeclea("HsActuales", QStringLiteral("120"));
    QString mostrado;
    Edita(mostrado);
    ASSERT_TRUE(menus->AllAnswered());
    EXPECT_EQ(mostrado, "0") << "the window shows the stored counter";
    ASSERT_EQ(menus->Shown().size(), 1u) << "the window alone: " << menus->Shown().back().text.toStdString();
    EXPECT_EQ(Detalle().startsWith(QStringLiteral("Texto corregido")), e.graba) << "the incident as stored";
    EXPECT_EQ(Guardado("GEN-001", "HsActuales"), QString::fromLatin1(*e.enLaVentana ? e.enLaVentana : "0"));
    EXPECT_EQ(Campo("HsActuales").Text(), QString::fromLatin1(e.queda));
    F10();
    EXPECT_EQ(menus->Shown().size(), 1u) << menus->Shown().back().text.toStdString();
    EXPECT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Guardado("GEN-001", "HsActuales"), QString::fromLatin1(e.queda));
}

// Another station's change of the counter after the call-up: the window shows
// it, the form keeps what the user typed last, and F10 is refused.
TEST_P(ContadorTipeadoNovedadEditada, AnotherStationsChangeSinceTheCallUpIsStillRefused) {
    const Edicion& e = GetParam();
    LlamaYTeclea("HsActuales", QStringLiteral("120"));
    OtroPuestoCambia("GEN-001", QStringLiteral("HsActuales = 77"));
    QString mostrado;
    Edita(mostrado);
    ASSERT_TRUE(menus->AllAnswered());
    EXPECT_EQ(mostrado, "77");
    const QString antes = Guardado("GEN-001", "HsActuales");
    EXPECT_EQ(antes, QString::fromLatin1(*e.enLaVentana ? e.enLaVentana : "77"));
    EXPECT_EQ(Campo("HsActuales").Text(), QString::fromLatin1(e.queda));
    menus->ExpectMsgBox(vbOK, kOtroUsuario);
    F10();
    EXPECT_TRUE(menus->AllAnswered());
    EXPECT_TRUE(forma->HayErrorActivo());
    EXPECT_EQ(Guardado("GEN-001", "HsActuales"), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Ediciones, ContadorTipeadoNovedadEditada,
    ::testing::Values(Edicion{"EscSinGrabar", EscriturasPropias::DobleClic, false, "", "120"},
                      Edicion{"F2SinTocarLosContadores", EscriturasPropias::Enter, true, "", "120"},
                      Edicion{"F2ConOtroValor", EscriturasPropias::BotonEditar, true, "150", "150"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A counter typed over on the form, then an incident's window opened (a new
// one, or the list's incident double-clicked): in it the user types over the
// counter and saves (F2), and may then type over it again on the next entry
// and save that one too, before Esc. Another counter may be typed over on the
// form and left alone in the window. The window starts a new incident's
// ordinary counters from the form's boxes; the others, and all of an edited
// incident's, it shows as stored.
struct EnLaVentana {
    const char* nombre;
    const char* columna;
    const char* enLaForma;  // typed over the form's box first
    bool nueva;             // a new incident, or the list's one
    const char* primera;    // typed over the window's box before the first F2
    const char* segunda;    // ... before the second F2, on the next entry (or no second save)
    const char* otra = "";  // another counter typed over on the form alone (or none)
    const char* otraEnLaForma = "";
};

void PrintTo(const EnLaVentana& e, std::ostream* os) {
    *os << e.nombre;
}

class TipeadoEnLaVentana : public NovedadGuardada, public ::testing::WithParamInterface<EnLaVentana> {};

// The value typed last, in the window, is what the file holds, what the form
// shows and what F10 stores, with no box: the form's earlier typing never goes
// back over it, and a counter typed on the form alone keeps its typing.
TEST_P(TipeadoEnLaVentana, TheValueTypedLastStandsAndF10StoresIt) {
    const EnLaVentana& e = GetParam();
    const QString ultimo = QString::fromLatin1(*e.segunda ? e.segunda : e.primera);
    LlamaYTeclea(e.columna, QString::fromLatin1(e.enLaForma));
    if (*e.otra) Teclea(e.otra, QString::fromLatin1(e.otraEnLaForma));
    Pagina(2);
    Novedad([e](FrmNovedades& f) {
        TecleaEn(f.Campo(e.columna), QString::fromLatin1(e.primera));
        TecleaEn(f.Campo("Detalle"), QStringLiteral("Texto corregido"));
        if (!*e.segunda) return;
        Pulsa(Qt::Key_F2);
        TecleaEn(f.Campo(e.columna), QString::fromLatin1(e.segunda));
        TecleaEn(f.Campo("Detalle"), QStringLiteral("Arranca de nuevo"));
    });
    if (e.nueva)
        ClicNuevaNovedad();
    else
        AbreNovedad(DobleClic);
    ASSERT_TRUE(menus->AllAnswered());
    ASSERT_EQ(menus->Shown().size(), 1u) << "the window alone: " << menus->Shown().back().text.toStdString();
    EXPECT_EQ(Novedades("GEN-001"), 1 + (e.nueva ? 1 : 0) + (*e.segunda ? 1 : 0));
    ASSERT_EQ(Guardado("GEN-001", e.columna), ultimo) << "what the window stored";
    EXPECT_EQ(Campo(e.columna).Text(), ultimo);
    if (*e.otra) {
        EXPECT_EQ(Campo(e.otra).Text(), QString::fromLatin1(e.otraEnLaForma)) << "typed on the form alone";
    }
    F10();
    EXPECT_EQ(menus->Shown().size(), 1u) << menus->Shown().back().text.toStdString();
    EXPECT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Guardado("GEN-001", e.columna), ultimo);
    if (*e.otra) {
        EXPECT_EQ(Guardado("GEN-001", e.otra), QString::fromLatin1(e.otraEnLaForma));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Valores, TipeadoEnLaVentana,
    ::testing::Values(EnLaVentana{"ElLeidoTrasOtro", "HsActuales", "120", false, "150", "0"},
                      EnLaVentana{"OtroTrasOtro", "HsActuales", "120", false, "150", "80"},
                      EnLaVentana{"ElMostradoTecleado", "HsActuales", "120", false, "0", ""},
                      EnLaVentana{"HorasCompletoNueva", "HsMantenimientoEsp", "300", true, "400", "",
                                  "FhUltimoMantenimientoEsp", "01/02/2025"},
                      EnLaVentana{"HorasCompletoEditada", "HsMantenimientoEsp", "300", false, "400", "",
                                  "FhProximoMantenimientoEsp", "01/08/2025"},
                      EnLaVentana{"HorasCompletoOtroTrasOtro", "HsMantenimientoEsp", "300", true, "400",
                                  "500"},
                      EnLaVentana{"UltimaCompletoNueva", "FhUltimoMantenimientoEsp", "01/02/2025", true,
                                  "03/04/2025", "", "HsMantenimientoEsp", "300"},
                      EnLaVentana{"UltimaCompletoEditada", "FhUltimoMantenimientoEsp", "01/02/2025", false,
                                  "03/04/2025", "", "HsMantenimientoEsp", "300"},
                      EnLaVentana{"ProximaCompletoNueva", "FhProximoMantenimientoEsp", "01/08/2025", true,
                                  "03/09/2025", "", "HsMantenimientoEsp", "300"},
                      EnLaVentana{"ProximaCompletoEditada", "FhProximoMantenimientoEsp", "01/08/2025", false,
                                  "03/09/2025", "", "FhUltimoMantenimientoEsp", "01/02/2025"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The window's next entry, saved for another equipment, leaves what its
// first save stored in the form's equipment as the value typed last: the form
// shows it and F10 keeps it, with no box.
TEST_F(NovedadGuardada, ASaveForAnotherEquipmentAfterLeavesTheFormsEquipmentAsTheWindowStoredIt) {
    LlamaYTeclea("HsActuales", QStringLiteral("120"));
    Pagina(2);
    Novedad([](FrmNovedades& f) {
        TecleaEn(f.Campo("HsActuales"), QStringLiteral("150"));
        TecleaEn(f.Campo("Detalle"), QStringLiteral("Texto corregido"));
        Pulsa(Qt::Key_F2);
        TecleaEn(f.Campo("Cuenta"), QStringLiteral("000001"));
        Pulsa(Qt::Key_Return);
        TecleaEn(f.Campo("CodigoMant"), QStringLiteral("CMP-002"));
        Pulsa(Qt::Key_Return);
        TecleaEn(f.Campo("Detalle"), QStringLiteral("Otro equipo"));
    });
    AbreNovedad(DobleClic);
    ASSERT_TRUE(menus->AllAnswered());
    ASSERT_EQ(menus->Shown().size(), 1u) << "the window alone: " << menus->Shown().back().text.toStdString();
    EXPECT_EQ(Novedades("CMP-002"), 1);
    ASSERT_EQ(Guardado("GEN-001", "HsActuales"), QStringLiteral("150"));
    EXPECT_EQ(Campo("HsActuales").Text(), QStringLiteral("150"));
    F10();
    EXPECT_EQ(menus->Shown().size(), 1u) << menus->Shown().back().text.toStdString();
    EXPECT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Guardado("GEN-001", "HsActuales"), QStringLiteral("150"));
}

// An hour counter stored blank, typed over on the form, and left alone in an
// edited incident's window: its save stores the blank box as 0, the same
// value, so the form keeps what the user typed and F10 stores it.
TEST_F(NovedadGuardada, AnHourTypedOnTheFormOverABlankOneStaysWhenTheWindowStoresItAsZero) {
    OtroPuestoCambia("GEN-001", QStringLiteral("HsSemanales = NULL"));
    LlamaYTeclea("HsSemanales", QStringLiteral("45"));
    Pagina(2);
    Novedad([](FrmNovedades& f) { TecleaEn(f.Campo("Detalle"), QStringLiteral("Texto corregido")); });
    AbreNovedad(DobleClic);
    ASSERT_TRUE(menus->AllAnswered());
    ASSERT_EQ(menus->Shown().size(), 1u) << "the window alone: " << menus->Shown().back().text.toStdString();
    ASSERT_EQ(Guardado("GEN-001", "HsSemanales"), "0") << "what the window stored";
    EXPECT_EQ(Campo("HsSemanales").Text(), "45");
    F10();
    EXPECT_EQ(menus->Shown().size(), 1u) << menus->Shown().back().text.toStdString();
    EXPECT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Guardado("GEN-001", "HsSemanales"), "45");
}

}  // namespace
}  // namespace qz::test::escrituras_propias
