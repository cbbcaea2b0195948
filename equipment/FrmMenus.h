#pragma once
// The popup command menus of the suite: a window that is never shown and
// holds 37 top-level menus. A caller clears PRespuesta, pops one of them up
// (Emergente) and reads PRespuesta afterwards: the chosen entry has stored its
// reply word there, "" meaning nothing. One instance for the process.
#include <QString>
#include <vector>

#include "platform/services/MenuEmergente.h"

namespace qz {

// What an entry's Click does.
enum class TipoEntradaMenu {
    Palabra,               // stores its reply word
    PalabraYOculta,        // stores its reply word, then Salir
    SoloOculta,            // Salir only
    MarcaYPalabra,         // checks itself, then stores its word
    EtiquetaElemento,      // an array: the chosen element's tag
    TextoElementoYOculta,  // an array: the chosen element's caption trimmed, then Salir
    SinManejador,          // nothing
    Separador,
    Submenu,  // a top-level menu or an entry that opens one
};

// One row of the menu table: level 0 a top-level menu, 1 its entries, 2 a
// sub-menu's entries, each after the entry that opens it.
struct FilaTablaMenus {
    const char* nombre;
    int nivel;
    const char* caption;
    const char* respuesta;
    TipoEntradaMenu tipo;
    bool arreglo;  // a control array: element 0 at design time
    bool visible;
};
const std::vector<FilaTablaMenus>& TablaMenus();

class FrmMenus {
public:
    struct Entrada {
        QString Nombre;
        int Indice = -1;  // array element; -1 not an array
        QString Caption;
        QString Tag;
        QString Respuesta;
        TipoEntradaMenu Tipo = TipoEntradaMenu::Palabra;
        bool Visible = true;
        bool Checked = false;
        bool Enabled = true;  // greyed when false: a caller that has no action for it says so
        std::vector<Entrada> Entradas;
    };

    // The default instance, made by its first user.
    static FrmMenus& Instancia();

    QString PRespuesta;
    // Hides the window (never shown: nothing visible changes).
    void Salir() { ++salidas_; }
    void Form_Load() { PRespuesta.clear(); }

    // A top-level menu; the first access loads the window.
    Entrada& Menu(const QString& nombre);
    const std::vector<Entrada>& Menus();
    // An entry anywhere in the tree by name (any case) and array index; null when none.
    Entrada* Busca(const QString& nombre, int indice = -1);
    // A new element of a control array, after the last one: its index.
    int AgregaElemento(const QString& arreglo, const QString& caption, const QString& tag);
    // The Click of an entry (of an array element by its index).
    void Click(const QString& nombre, int indice = -1);
    // Pops the top-level menu up at the pointer; returns after the chosen
    // entry's Click has run, or at once when the menu was dismissed.
    void Emergente(const QString& menu);

    int Salidas() const { return salidas_; }
    int Cargas() const { return cargas_; }

private:
    FrmMenus() = default;
    void Carga();
    std::vector<Entrada> menus_;
    int salidas_ = 0;
    int cargas_ = 0;
};

}  // namespace qz
