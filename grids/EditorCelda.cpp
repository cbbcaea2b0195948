/*
 * Edits FlexGrid cells through a floating text box. Each EditorCelda ties one grid and one box to
 * a host, registers itself with the host and connects the signals of both widgets. Handlers read
 * the host's profile at every event, so a profile change applies from the next event on. A key
 * press or double click opens the box over the current cell (MsflexGridEdt), and the grid's
 * GotFocus or LeaveCell writes the text back (Devuelve). Navigation keys in the box validate
 * through the host, then hand focus to the grid and move the cell by the Enter rule.
 */
#include "grids/EditorCelda.h"

#include <QCoreApplication>

#include "grids/CompletaHoras.h"
#include "platform/controls/ClsControles.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "startup/Globales.h"

namespace qz {

namespace {

// Lets queued events run, among them the grid's GotFocus write-back, before the caller moves the
// cell.
void DoEvents() {
    QCoreApplication::processEvents();
}

// Only the settings that are present are applied; absent ones keep the box's current values.
void Aplica(CampoTexto& t, const AjusteColumna& a) {
    if (a.DataField) t.DataField = *a.DataField;
    if (a.Tag) t.Tag = *a.Tag;
    if (a.MaxLength) t.SetMaxLength(*a.MaxLength);
    if (a.Tipo) t.Tipo = *a.Tipo;
}

// Empties a row from its first column to the last (the row stays).
void VaciaFila(FlexGrid& g, int fila) {
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(fila, c, QString());
}

}  // namespace

// Editors are children of their grid. The host only cuts their connections, so their handlers stop
// reaching the host.
AnfitrionEditorCelda::~AnfitrionEditorCelda() {
    for (auto& editor : editores_)
        if (editor) editor->Desconecta();
}

// The grid becomes the editor's QObject parent, and the box starts hidden.
EditorCelda::EditorCelda(AnfitrionEditorCelda& anfitrion, FlexGrid& grilla, CampoTexto& caja)
    : QObject(&grilla), anfitrion_(anfitrion), grilla_(grilla), caja_(caja) {
    caja_.SetVisible(false);
    anfitrion_.editores_.emplace_back(this);
    Conecta();
}

// The stored connection handles are cut and then dropped.
void EditorCelda::Desconecta() {
    for (const auto& c : conexiones_) disconnect(c);
    conexiones_.clear();
}

ErrorReporter EditorCelda::ReporteroDe(const PerfilEditorCelda& p, const QString& rutina, bool omite) const {
    // With omite set, error numbers listed in the profile are answered with vbIgnore and not
    // reported. Any other error goes to the profile's reporter with code 18 and the routine name.
    // The profile values are captured by copy.
    return [omitidos = p.fallosOmitidos, quien = p.reportero, rutina, omite](const VbError& e) {
        if (omite && omitidos.count(e.Number)) return static_cast<int>(vbIgnore);
        return quien == Reportero::ManejaError ? gUtil().ManejaError(e, 18, rutina)
                                               : gConexion().ControlaError(e, 18, rutina);
    };
}

template <class Fn>
void EditorCelda::Protegido(const QString& rutina, Fn&& fn) {
    // The profile's ignored errors are always skipped here.
    RunStep(std::forward<Fn>(fn), ReporteroDe(anfitrion_.Perfil(), rutina, true));
}

// ---- event wiring: every handler reads the profile when it runs

void EditorCelda::Conecta() {
    // ajustesEn is a bit set, and each event tests its own bit.
    auto ajustaSi = [this](unsigned evento) {
        if (anfitrion_.Perfil().ajustesEn & evento) ActivaYAjusta();
    };
    auto deGrilla = [this](auto senal, auto accion) {
        conexiones_.push_back(connect(&grilla_, senal, this, accion));
    };
    auto deCaja = [this](auto senal, auto accion) {
        conexiones_.push_back(connect(&caja_, senal, this, accion));
    };

    deGrilla(&FlexGrid::Click, [this, ajustaSi] {
        Protegido(QStringLiteral("MSFlexGrid1_Click"), [&] { ajustaSi(kAjustesEnClick); });
    });
    deGrilla(&FlexGrid::EnterCell, [this] {
        Protegido(QStringLiteral("MSFlexGrid1_EnterCell"), [this] {
            const PerfilEditorCelda p = anfitrion_.Perfil();
            if (p.guardaControlActivo && (p.ajustesEn & kAjustesEnEnterCell))
                anfitrion_.SetControlActivo(caja_);
            if (p.vaciaCajaOcultaEnEnterCell && !caja_.Visible()) caja_.SetText(QString());
            if (p.ajustesEn & kAjustesEnEnterCell) TextPropiedades(caja_, grilla_.Col());
        });
    });
    deGrilla(&FlexGrid::KeyDown, [this, ajustaSi](int& KeyCode, int) {
        Protegido(QStringLiteral("MSFlexGrid1_KeyDown"), [&] {
            ajustaSi(kAjustesEnKeyDownAntes);
            MsflexKey(grilla_, KeyCode);
            ajustaSi(kAjustesEnKeyDownDespues);
        });
    });
    // KeyPress has no wrapper of its own, because MsflexGridEdt picks its own error handling.
    deGrilla(&FlexGrid::KeyPress, [this](int& KeyAscii) { MsflexGridEdt(grilla_, caja_, KeyAscii); });
    deGrilla(&FlexGrid::GotFocus, [this, ajustaSi] {
        Protegido(QStringLiteral("MSFlexGrid1_GotFocus"), [&] {
            ajustaSi(kAjustesEnGotFocus);
            // The write-back runs when focus comes back to the grid, and EditKeyCode relies on
            // this.
            Devuelve();
        });
    });
    deGrilla(&FlexGrid::LeaveCell,
             [this] { Protegido(QStringLiteral("MSFlexGrid1_LeaveCell"), [this] { Devuelve(); }); });
    deGrilla(&FlexGrid::DblClick, [this] {
        if (!anfitrion_.Perfil().abreConDobleClic) return;
        // 32 falls in the 0..32 range that opens the box with the cell's current text.
        int KeyAscii = 32;
        MsflexGridEdt(grilla_, caja_, KeyAscii);
    });
    deCaja(&CampoTexto::GotFocus, [this, ajustaSi] {
        Protegido(caja_.Name() + QStringLiteral("_GotFocus"), [&] { ajustaSi(kAjustesEnCajaGotFocus); });
    });
    deCaja(&CampoTexto::Change, [this] {
        Protegido(caja_.Name() + QStringLiteral("_Change"), [this] {
            const PerfilEditorCelda p = anfitrion_.Perfil();
            if (p.colorAlCambiar) {
                caja_.SetBackColor(gColorFondo);
                caja_.SetForeColor(gColorLetra);
            }
            if (p.ajustesEn & kAjustesEnCajaChange) ActivaYAjusta();
        });
    });
    // CajaKeyDown protects itself, since RecibeConsulta also calls it directly.
    deCaja(&CampoTexto::KeyDown, [this](int& KeyCode, int Shift) { CajaKeyDown(KeyCode, Shift); });
    deCaja(&CampoTexto::KeyPress, [this](int& KeyAscii) {
        Protegido(caja_.Name() + QStringLiteral("_KeyPress"), [&] {
            const FiltroCaja f = anfitrion_.Perfil().filtroCaja;
            if (f == FiltroCaja::TodasLasColumnas ||
                (f == FiltroCaja::ColumnasMayoresA0 && grilla_.Col() > 0))
                gControles().FiltraTecla(caja_, KeyAscii);
        });
    });
    deCaja(&CampoTexto::KeyUp, [this](int&, int) {
        Protegido(caja_.Name() + QStringLiteral("_KeyUp"), [this] { CompletaHoras(anfitrion_.Perfil()); });
    });
}

// The box becomes the host's active control and describes the current column.
void EditorCelda::ActivaYAjusta() {
    if (anfitrion_.Perfil().guardaControlActivo) anfitrion_.SetControlActivo(caja_);
    TextPropiedades(caja_, grilla_.Col());
}

// The write-back: the open box's text goes unchanged into the current cell.
void EditorCelda::Devuelve() {
    // A hidden box has nothing to give back, so leaving a cell that was never opened keeps its
    // text.
    if (!caja_.Visible()) return;
    grilla_.SetText(caja_.Text());
    caja_.SetVisible(false);
}

void EditorCelda::TextPropiedades(CampoTexto& Texto, int Columna) {
    const PerfilEditorCelda p = anfitrion_.Perfil();
    // The reset settings go first, so column settings override them. With a box name set, any
    // other box gets only the reset.
    if (p.reinicio) Aplica(Texto, *p.reinicio);
    if (!p.nombreCaja.isEmpty() && Texto.Name().compare(p.nombreCaja, Qt::CaseInsensitive) != 0) return;
    auto it = p.columnas.find(Columna);
    if (it != p.columnas.end()) Aplica(Texto, it->second);
}

void EditorCelda::CompletaHoras(const PerfilEditorCelda& p) {
    // Only the box bound to the profile's hours field gets the hour completion.
    if (p.campoHoras.isEmpty() || caja_.DataField.compare(p.campoHoras, Qt::CaseInsensitive) != 0) return;
    qz::CompletaHoras(caja_);
}

// ---- opening

void EditorCelda::MsflexGridEdt(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyAscii) {
    const PerfilEditorCelda p = anfitrion_.Perfil();
    // abre is written once and then run in one of two ways: each piece in a step of its own, or
    // all of them in one call.
    auto abre = [&](auto&& paso) {
        FlexGrid& g = MsFlexGrid;
        if (p.ajustesAlAbrir == AjustesAlAbrir::PrimeroDeTodo) paso([&] { TextPropiedades(Edt, g.Col()); });
        // Columns closed to typing stop here, before the box is filled or shown. With
        // PrimeroDeTodo the box has already been adjusted by then.
        if (p.columnasSinTecleo.count(g.Col())) return;
        if (p.ajustesAlAbrir == AjustesAlAbrir::TrasPruebaColumna)
            paso([&] { TextPropiedades(Edt, g.Col()); });
        if (p.filtraAntesDeAbrir) paso([&] { gControles().FiltraTecla(Edt, KeyAscii); });
        paso([&] {
            // Control keys and space open the box with the cell's text and the caret at its end. A
            // printable key replaces that text with the typed character, with the caret after it.
            if (KeyAscii >= 0 && KeyAscii <= 32) {
                Edt.SetText(g.Text());
                Edt.SetSelStart(1000);
            } else {
                Edt.SetText(QString(QChar(static_cast<ushort>(KeyAscii))));
                Edt.SetSelStart(1);
            }
        });
        paso([&] {
            // The grid's place in the box's container (the same when they are siblings).
            const QPoint origen = g.mapTo(Edt.parentWidget(), QPoint(0, 0));
            // The grid's origin is converted from pixels so it adds to the cell offsets. Both sums
            // are then in the same unit as the width passed to Move.
            const double left = PixelesATwipsX(origen.x(), g) + g.CellLeft();
            const double top = PixelesATwipsY(origen.y(), g) + g.CellTop();
            Edt.Move(left, top, g.CellWidth(), p.altoDeCelda ? g.CellHeight() : -1);
        });
        paso([&] { Edt.SetVisible(true); });
        if (p.ajustesAlAbrir == AjustesAlAbrir::TrasMostrar) paso([&] { TextPropiedades(Edt, g.Col()); });
        if (p.desplazaAlAbrir) paso([&] { PruebaDesplazamiento(g); });
        paso([&] { Edt.SetFocus(); });
    };
    // With atrapaFallosAlAbrir each piece is a separate step of one error answer with no routine
    // name. Otherwise the whole opening runs as one protected call named MsflexGridEdt.
    if (p.atrapaFallosAlAbrir) {
        ErrorAnswer ea(ReporteroDe(p, QString(), true));
        abre([&](auto&& f) { ea.Step(f); });
    } else {
        Protegido(QStringLiteral("MsflexGridEdt"), [&] { abre([](auto&& f) { f(); }); });
    }
}

// ---- keys in the box

void EditorCelda::CajaKeyDown(int& KeyCode, int) {
    Protegido(caja_.Name() + QStringLiteral("_KeyDown"), [&] {
        // Only navigation keys leave the box. A field error reported by the host keeps the box
        // open.
        if (!gControles().EsTeclaNavegacion(KeyCode)) return;
        anfitrion_.CampoValida(caja_);
        if (anfitrion_.HayErrorCampo()) return;
        EditKeyCode(grilla_, caja_, KeyCode, 0);
    });
}

void EditorCelda::PruebaDesplazamiento(FlexGrid& g) {
    // Example: grid height 3000, cell top 2800, cell height 300. Since 3100 is over 3000, the grid
    // scrolls down by one row.
    if (g.Height() < g.CellTop() + g.CellHeight()) g.SetTopRow(g.TopRow() + 1);
}

void EditorCelda::EditKeyCode(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyCode, int) {
    const PerfilEditorCelda p = anfitrion_.Perfil();
    FlexGrid& g = MsFlexGrid;
    ErrorAnswer ea(ReporteroDe(p, QStringLiteral("EditKeyCode"), true));
    // The grid's GotFocus stores the box's text in the edited cell before anything moves.
    auto alaGrilla = [&] {
        ea.Step([&] { g.SetFocus(); });
        ea.Step([] { DoEvents(); });
    };
    switch (KeyCode) {
        case vbKeyReturn:
            alaGrilla();
            Enter(ea, g, p.enter);
            break;
        case vbKeyEscape:
            // Escape hides the box without a write-back, because Devuelve skips a hidden box. The
            // cell keeps its old text.
            ea.Step([&] { Edt.SetVisible(false); });
            ea.Step([&] { g.SetFocus(); });
            break;
        case vbKeyUp:
            alaGrilla();
            ea.Step([&] {
                // The row never moves up into the fixed rows.
                if (g.Row() > g.FixedRows()) g.SetRow(g.Row() - 1);
            });
            break;
        case vbKeyDown:
            alaGrilla();
            // Down goes to column 0 of the next row. On the last row, the cell stays where it is.
            if (g.Row() < g.Rows() - 1) {
                ea.Step([&] { g.SetRow(g.Row() + 1); });
                ea.Step([&] { g.SetCol(0); });
            }
            break;
        default:
            break;
    }
    // After every key, also one that moved nothing.
    ea.Step([&] { PruebaDesplazamiento(g); });
}

void EditorCelda::Enter(ErrorAnswer& ea, FlexGrid& g, const ReglaEnter& regla) {
    // Nothing moves if an earlier step has already left the error answer.
    if (ea.Left()) return;
    const int col = g.Col();
    if (col == regla.ultimaColumna) {
        if (g.Row() < g.Rows() - 1) {
            ea.Step([&] { g.SetRow(g.Row() + 1); });
            if (regla.columnaFilaSiguiente) ea.Step([&] { g.SetCol(*regla.columnaFilaSiguiente); });
        } else {
            switch (regla.enUltimaFila) {
                case EnUltimaFila::AgregaFila:
                    // Example: with 5 rows, Rows becomes 6 and the current row becomes 5, the new
                    // one.
                    ea.Step([&] { g.SetRows(g.Rows() + 1); });
                    ea.Step([&] { g.SetRow(g.Rows() - 1); });
                    if (regla.columnaFilaSiguiente) ea.Step([&] { g.SetCol(*regla.columnaFilaSiguiente); });
                    break;
                case EnUltimaFila::IrColumna1:
                    ea.Step([&] { g.SetCol(1); });
                    break;
                case EnUltimaFila::FocoAceptar:
                    ea.Step([&] {
                        if (QWidget* b = anfitrion_.BotonAceptar()) PideFoco(*b);
                    });
                    break;
            }
        }
        // These column moves run in order after any of the last-column cases, so the final one
        // decides the column.
        for (int c : regla.columnasTrasUltima) ea.Step([&] { g.SetCol(c); });
        return;
    }
    switch (regla.avance) {
        case Avance::Ninguno:
            break;
        case Avance::Mas1: {
            auto salto = regla.saltos.find(col);
            // Example: with saltos {3→6}, Enter in column 3 goes to 6 and Enter in column 4 goes
            // to 5.
            ea.Step([&] { g.SetCol(salto != regla.saltos.end() ? salto->second : col + 1); });
            break;
        }
        case Avance::Mas1DentroDeLaGrilla:
            // Example: in a grid of 5 columns, Enter in column 4 stays put.
            if (col + 1 != g.Cols()) ea.Step([&] { g.SetCol(col + 1); });
            break;
    }
    for (int c : regla.columnasTrasOtra) ea.Step([&] { g.SetCol(c); });
}

// ---- keys in the grid and the host's lookup

void EditorCelda::MsflexKey(FlexGrid& MsFlexGrid, int& KeyCode) {
    const PerfilEditorCelda p = anfitrion_.Perfil();
    FlexGrid& g = MsFlexGrid;
    ErrorAnswer ea(ReporteroDe(p, QStringLiteral("MSFlexGrid1_KeyDown"), false));
    if (KeyCode == vbKeyEnd && p.teclaFinEnviaTab) ea.Step([] { EnviaTecla(vbKeyTab); });
    if (KeyCode == vbKeyDelete && p.teclasBorrarInsertar) {
        // The grid always keeps one data row: the last one is emptied, not removed.
        ea.Step([&] {
            // Example: with one fixed row and Rows 2, the single data row is emptied; with Rows 3,
            // the current row is removed.
            if (g.Rows() > g.FixedRows() + 1)
                g.RemoveItem(g.Row());
            else
                VaciaFila(g, g.Row());
        });
    }
    if (KeyCode == vbKeyInsert && p.teclasBorrarInsertar) ea.Step([&] { g.AddItem(QString(), g.Row() + 1); });
    // The host's own key handling runs only if none of the steps above left the error answer.
    if (!ea.Left()) anfitrion_.MsflexKeyPropia(g, KeyCode);
}

bool EditorCelda::RecibeConsulta(const QString& Codigo) {
    // Returning false tells the caller that this column takes no lookup value.
    if (anfitrion_.Perfil().columnasSinConsulta.count(grilla_.Col())) return false;
    Protegido(QStringLiteral("ConsultarCampo"), [&] {
        caja_.SetText(Codigo);
        // An empty code only clears the box, and the box stays as it was.
        if (Codigo.isEmpty()) return;
        caja_.SetVisible(true);
        caja_.SetFocus();
        // This acts like Enter: validation, the write-back through the grid's focus, and the move
        // set by the Enter rule.
        int KeyCode = vbKeyReturn;
        CajaKeyDown(KeyCode, 0);
    });
    return true;
}

}  // namespace qz
