// Every window a user reaches, on a fresh demo database, one per run, with the
// checks of RevisaPantalla.h written to standard error once it is on screen:
//   muestra_pantallas equipo PAGE [INNER]  the equipment form on CMP-001 at a page
//                                          (and the inner page of "Mas Datos")
//   muestra_pantallas planilla             its data-sheet window (PLANILLA)
//   muestra_pantallas diarios | proyect | adicionales
//                                          the daily task entry on order 0010-00000001-X,
//                                          its progress window, a task's additional data
//   muestra_pantallas consulta | lotes | series | posiciones
//                                          the document query and the lots, series and
//                                          positions dialogs on the demo stock
//   muestra_pantallas programas | busqueda | novedades
//                                          the programme editor, its lookup of the table
//                                          box; the incident window on demo incident 1
// For looking at the windows only.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <optional>

#include "RevisaPantalla.h"
#include "documents/ClsCmnCptes.h"
#include "documents/GrillaTextos.h"
#include "equipment/ArranqueEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "grids/QzDbGrid.h"
#include "incidents/FrmNovedades.h"
#include "maintenance/ArranqueMantenimiento.h"
#include "maintenance/FrmProgramaMantenimiento.h"
#include "platform/controls/CampoTexto.h"
#include "platform/controls/QtDialogService.h"
#include "platform/controls/SSTab.h"
#include "platform/data/Clock.h"
#include "platform/services/Dialogs.h"
#include "startup/Idioma.h"
#include "startup/IniciaSesion.h"
#include "worklog/ArranqueDiarios.h"
#include "worklog/FrmDatosAdicTareas.h"
#include "worklog/frmMVDiarios.h"

namespace {

const QString kDemo = QStringLiteral(
    "@Server=SQLITE; @DbName=DEMO; @Usuario=demo; @Password=; @ParametroAdicional=%1; @Caja=1;");

// The program started by a run; its window goes when main ends.
std::optional<qz::ArranquePrograma> gPrograma;

int Arranca(qz::FormularioInicio forma, const QString& parametro) {
    return gPrograma.emplace(std::move(forma)).Arranca(kDemo.arg(parametro));
}

// The checks, once whatever the run opens is on screen.
void RevisaLuego(int ms) {
    QTimer::singleShot(ms, [] { revisa::Revisa(revisa::Frente()); });
}

qz::frmMa_Equipos* FormaEquipos() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<qz::frmMa_Equipos*>(w); f && f->isVisible()) return f;
    return nullptr;
}

int Equipo(const QStringList& a) {
    if (const int r = Arranca(qz::FormularioEquipos(), QStringLiteral("CMP-001")); r != 0) return r;
    const int pagina = a.value(2).toInt();
    const int interna = a.value(3).toInt();
    QTimer::singleShot(700, [pagina, interna, a] {
        qz::frmMa_Equipos* f = FormaEquipos();
        if (!f) return;
        if (a.value(1) == QLatin1String("planilla")) {
            QTimer::singleShot(1200, [] { revisa::Revisa(revisa::Frente()); });
            f->UtilVek1_Click(QStringLiteral("PLANILLA"));
            return;
        }
        f->SSTab1->setTab(pagina);
        if (pagina == 1) f->SSTab2->setTab(interna);
        if (pagina == 7) f->CmdBuscar_Click();
        RevisaLuego(800);
    });
    return 0;
}

qz::frmMVDiarios* FormaDiarios() {
    return qz::frmMVDiarios::HayInstancia() ? &qz::frmMVDiarios::Instancia() : nullptr;
}

int Diarios(const QString& que) {
    if (const int r = Arranca(qz::FormularioDiarios(), QStringLiteral("001000000001X00001")); r != 0)
        return r;
    QTimer::singleShot(900, [que] {
        qz::frmMVDiarios* f = FormaDiarios();
        if (!f) return;
        RevisaLuego(1200);
        if (que == QLatin1String("proyect")) {
            const QList<QAction*> botones = f->Toolbar1->actions();
            if (botones.size() >= 3) botones.at(2)->trigger();
        } else if (que == QLatin1String("adicionales")) {
            // What Enter on a stored entry of a task that asks for them opens.
            qz::FrmDatosAdicTareas ventana(f);
            ventana.CodigoTarea = f->MSFlexGrid1->TextMatrix(1, 0);
            ventana.Descripcion = f->MSFlexGrid1->TextMatrix(1, 1).trimmed();
            ventana.IdTecnico = QStringLiteral("0001");
            ventana.Form_Load();
            qz::Dialogs().ShowModal(ventana);
        }
    });
    return 0;
}

int Programas(bool consulta) {
    if (const int r = Arranca(qz::FormularioProgramas(), QString()); r != 0) return r;
    RevisaLuego(1500);
    if (!consulta) return 0;
    // F3 in a box: the lookup list of the box's table.
    QTimer::singleShot(500, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<qz::FrmProgramaMantenimiento*>(w); f && f->isVisible()) {
                for (auto* caja : f->findChildren<qz::CampoTexto*>())
                    if (caja->DataField == QLatin1String("Tabla")) caja->setFocus();
                f->UtilVek1_Click(QStringLiteral("CONSULTAR"));
            }
    });
    return 0;
}

int Novedades() {
    qz::AsignaLineaComandos(kDemo.arg(QString()));
    static qz::FrmNovedades f;
    f.Id = QStringLiteral("1");
    f.show();
    RevisaLuego(1500);
    return 0;
}

int Documento(const QString& que) {
    qz::AsignaLineaComandos(kDemo.arg(QString()));
    QString conexion;
    qz::IniciaSesion(false, QString(), conexion, 3);
    static qz::ClsCmnCptes cmn;
    QTimer::singleShot(300, [que] {
        RevisaLuego(1200);
        QString a, b;
        if (que == QLatin1String("consulta")) {
            QString id;
            cmn.ConsultaComprobante(QStringLiteral("OT"), a, QVariant(), &id);
        } else if (que == QLatin1String("lotes")) {
            static qz::FlexGrid lineas;
            lineas.SetRows(1);
            const qz::GrillaTextos vacia(lineas);
            double cantidad = 50;
            cmn.PideSerieLote_Salidas(vacia, QStringLiteral("ACE-HID-68"),
                                      QStringLiteral("Aceite hidráulico ISO 68"), cantidad, QString(),
                                      QString(), a, b, true, false, false);
        } else if (que == QLatin1String("series")) {
            cmn.PideSerieLote(QStringLiteral("MOT-ELE-15"), 2, QString(), QString(), a, b, true, false,
                              false);
        } else {
            cmn.PidePosicionLote(QStringLiteral("MOT-ELE-15"), QStringLiteral("UN"), 1,
                                 QStringLiteral("   1"), QString(), QString(), a, b, true, false);
        }
    });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qz::PreparaZonaHoraria();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mantenimiento"));
    qz::PreparaIdioma(app);
    QTemporaryDir datos;
    qputenv("QZ_DATA_DIR", datos.path().toUtf8());
    qz::SetDialogService(std::make_unique<qz::QtDialogService>());
    const QStringList a = app.arguments();
    const QString que = a.value(1);
    int r = 0;
    if (que == QLatin1String("equipo") || que == QLatin1String("planilla"))
        r = Equipo(a);
    else if (que == QLatin1String("diarios") || que == QLatin1String("proyect") ||
             que == QLatin1String("adicionales"))
        r = Diarios(que);
    else if (que == QLatin1String("programas") || que == QLatin1String("busqueda"))
        r = Programas(que == QLatin1String("busqueda"));
    else if (que == QLatin1String("novedades"))
        r = Novedades();
    else
        r = Documento(que);
    r = r != 0 ? r : app.exec();
    gPrograma.reset();
    return r;
}
