#pragma once
// The in-cell editor of the grid forms: one edit box laid over the grid's
// current cell while the user types, written back into the cell when the user
// confirms it, moves on or returns to the grid. Each host form carries one,
// with its grid, its box, its validation and its profile: which columns open,
// what the column settings are, when they are applied, where Enter goes and
// how failures are reported (ModelosEditorCelda.h holds the four profiles).
#include <QPointer>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/controls/CampoTexto.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

// What the column settings give the box for a column; an empty member leaves
// that property as the column set before left it.
struct AjusteColumna {
    std::optional<QString> DataField;
    std::optional<QString> Tag;
    std::optional<int> MaxLength;
    std::optional<TipoCampo> Tipo;
};

// The events after which the column settings are applied (bits).
enum AjustesEn : unsigned {
    kAjustesNunca = 0,
    kAjustesEnClick = 1,           // grid Click
    kAjustesEnEnterCell = 2,       // grid EnterCell
    kAjustesEnKeyDownAntes = 4,    // grid KeyDown, before the grid keys
    kAjustesEnKeyDownDespues = 8,  // grid KeyDown, after the grid keys
    kAjustesEnGotFocus = 16,       // grid GotFocus, before the write-back
    kAjustesEnCajaGotFocus = 32,   // box GotFocus
    kAjustesEnCajaChange = 64,     // box Change (with the colours)
};

// When opening applies the column settings.
enum class AjustesAlAbrir { No, PrimeroDeTodo, TrasPruebaColumna, TrasMostrar };
// Where the characters typed in the open box are filtered.
enum class FiltroCaja { Ninguno, ColumnasMayoresA0, TodasLasColumnas };
// Enter on the last column of the last row.
enum class EnUltimaFila { AgregaFila, IrColumna1, FocoAceptar };
// Enter on another column.
enum class Avance { Ninguno, Mas1, Mas1DentroDeLaGrilla };
enum class Reportero { ManejaError, ControlaError };

struct ReglaEnter {
    int ultimaColumna = 0;
    // Column on the next row (or the appended one); empty: the column stays.
    std::optional<int> columnaFilaSiguiente;
    EnUltimaFila enUltimaFila = EnUltimaFila::AgregaFila;
    std::vector<int> columnasTrasUltima;  // set in this order after the move
    std::map<int, int> saltos;            // a column that goes elsewhere than + 1
    Avance avance = Avance::Mas1;
    std::vector<int> columnasTrasOtra;  // set in this order after the advance
};

struct PerfilEditorCelda {
    // The column table applies only to a box of this name (empty: any box).
    QString nombreCaja;
    // Settings given first for every column, when there are.
    std::optional<AjusteColumna> reinicio;
    std::map<int, AjusteColumna> columnas;
    unsigned ajustesEn = kAjustesNunca;
    AjustesAlAbrir ajustesAlAbrir = AjustesAlAbrir::No;
    bool guardaControlActivo = false;
    std::set<int> columnasSinTecleo;    // typing never opens them
    std::set<int> columnasSinConsulta;  // the host's lookup writes nothing into them
    bool filtraAntesDeAbrir = false;    // the typed character passes the key filter before opening
    FiltroCaja filtroCaja = FiltroCaja::Ninguno;
    bool altoDeCelda = true;       // the box takes the cell's height
    bool desplazaAlAbrir = false;  // the scroll test on opening too
    bool abreConDobleClic = false;
    bool vaciaCajaOcultaEnEnterCell = false;
    bool colorAlCambiar = false;  // gColorFondo and gColorLetra on every change of text
    QString campoHoras;           // DataField whose two typed hour digits get ":00"
    ReglaEnter enter;
    std::set<long> fallosOmitidos;  // passed over in EditKeyCode and the untrapped handlers
    Reportero reportero = Reportero::ManejaError;
    bool atrapaFallosAlAbrir = false;   // MsflexGridEdt traps statement by statement
    bool teclaFinEnviaTab = false;      // End in the grid moves the focus on
    bool teclasBorrarInsertar = false;  // Delete removes (or empties) the row, Insert adds one below
};

class EditorCelda;

// What the editor needs of its host form. A host that goes away first cuts
// its editors off, so no late event of the grid or the box reaches it.
class AnfitrionEditorCelda {
public:
    virtual ~AnfitrionEditorCelda();
    // Read at every event: a profile may follow the host's mode.
    virtual PerfilEditorCelda Perfil() const = 0;
    // The host's validation: clears lHayErrorCampo, checks the box's text
    // by its DataField, reports a failure and sets lHayErrorCampo.
    virtual void CampoValida(CampoTexto& Texto) = 0;
    virtual bool HayErrorCampo() const = 0;
    // ControlActivo becomes the box (hosts with a lookup command).
    virtual void SetControlActivo(CampoTexto&) {}
    // The host's own keys pressed in the grid, after the editor's.
    virtual void MsflexKeyPropia(FlexGrid&, int&) {}
    // The button that Enter on the last row gives the focus to (CmdAceptar).
    virtual QWidget* BotonAceptar() { return nullptr; }

private:
    friend class EditorCelda;
    std::vector<QPointer<EditorCelda>> editores_;
};

class EditorCelda : public QObject {
    Q_OBJECT
public:
    EditorCelda(AnfitrionEditorCelda& anfitrion, FlexGrid& grilla, CampoTexto& caja);

    // Opens the box over the current cell with a typed character.
    void MsflexGridEdt(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyAscii);
    // Applies a navigation key typed in the box (after its validation).
    void EditKeyCode(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyCode, int Shift);
    // The column settings of the box for a column.
    void TextPropiedades(CampoTexto& Texto, int Columna);
    // Keys pressed in the grid itself.
    void MsflexKey(FlexGrid& MsFlexGrid, int& KeyCode);
    // KeyDown of the box: a navigation key is validated, then applied.
    void CajaKeyDown(int& KeyCode, int Shift);
    // A value chosen by the host's lookup while the box is its active
    // control: stored in the current cell as if typed and confirmed with Enter.
    // False (nothing written) on a column the lookup does not fill.
    bool RecibeConsulta(const QString& Codigo);

    bool Abierto() const { return caja_.Visible(); }
    // The open box's text into the current cell, and the box hidden.
    void Devuelve();

private:
    friend class AnfitrionEditorCelda;
    void Conecta();
    void Desconecta();
    void ActivaYAjusta();
    void PruebaDesplazamiento(FlexGrid& g);
    void Enter(ErrorAnswer& ea, FlexGrid& g, const ReglaEnter& regla);
    void CompletaHoras(const PerfilEditorCelda& p);
    ErrorReporter ReporteroDe(const PerfilEditorCelda& p, const QString& rutina, bool omite) const;
    // The handlers trap nothing of their own: their failures are reported once
    // under their name (the omitted ones passed over) and the handler is left.
    template <class Fn>
    void Protegido(const QString& rutina, Fn&& fn);

    AnfitrionEditorCelda& anfitrion_;
    FlexGrid& grilla_;
    CampoTexto& caja_;
    std::vector<QMetaObject::Connection> conexiones_;
};

}  // namespace qz
