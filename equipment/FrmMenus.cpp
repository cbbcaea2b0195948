/*
 * Builds the menu tree once from the flat TablaMenus, then serves lookups, growth of control
 * arrays and click handling on it. Every public lookup calls Carga first, so the first user
 * triggers the build and Form_Load. Click turns an entry's type into a write to PRespuesta and/or
 * a call to Salir. Emergente turns a top-level menu into a popup request and runs Click on the
 * entry that was picked.
 */
#include "equipment/FrmMenus.h"

#include <functional>

#include "platform/data/VbError.h"
#include "platform/services/Textos.h"

namespace qz {

namespace {

// An array row becomes element 0; any other row gets index -1. Names are read as Latin-1, captions
// and replies as UTF-8.
FrmMenus::Entrada EntradaDe(const FilaTablaMenus& f) {
    FrmMenus::Entrada e;
    e.Nombre = QString::fromLatin1(f.nombre);
    e.Indice = f.arreglo ? 0 : -1;
    e.Caption = QString::fromUtf8(f.caption);
    e.Respuesta = QString::fromUtf8(f.respuesta);
    e.Tipo = f.tipo;
    e.Visible = f.visible;
    e.Checked = f.tipo == TipoEntradaMenu::MarcaYPalabra;  // both start checked
    return e;
}

// Searches depth first, checking an entry before its children, and returns the first match in
// table order. The pointer points into a vector, so an insert by AgregaElemento into that same
// list can invalidate it.
FrmMenus::Entrada* BuscaEn(std::vector<FrmMenus::Entrada>& entradas, const QString& nombre, int indice) {
    for (FrmMenus::Entrada& e : entradas) {
        if (EsIgual(e.Nombre, nombre) && e.Indice == indice) return &e;
        if (FrmMenus::Entrada* h = BuscaEn(e.Entradas, nombre, indice)) return h;
    }
    return nullptr;
}

// The entries of a menu for the popup request; an array shows all its elements.
std::vector<EntradaMenuEmergente> Solicitud(const std::vector<FrmMenus::Entrada>& entradas) {
    std::vector<EntradaMenuEmergente> s;
    for (const FrmMenus::Entrada& e : entradas)
        s.push_back({e.Nombre, e.Indice, e.Caption, e.Visible, e.Checked, Solicitud(e.Entradas), e.Enabled});
    return s;
}

}  // namespace

FrmMenus& FrmMenus::Instancia() {
    static FrmMenus instancia;
    return instancia;
}

void FrmMenus::Carga() {
    // cargas_ is raised before the build, so the tree is filled and Form_Load clears PRespuesta
    // only once per process.
    if (cargas_ > 0) return;
    ++cargas_;
    const std::vector<FilaTablaMenus>& tabla = TablaMenus();
    std::size_t i = 0;
    // Each row's deeper rows that follow it are its entries.
    std::function<void(std::vector<Entrada>&, int)> llena = [&](std::vector<Entrada>& v, int nivel) {
        // Levels 0,1,1,2,0 give a first menu with two entries, the second holding one sub-entry,
        // and then a second menu. A row more than one level deeper than the row before it ends the
        // fill, and it and every later row are left out.
        while (i < tabla.size() && tabla[i].nivel == nivel) {
            v.push_back(EntradaDe(tabla[i++]));
            llena(v.back().Entradas, nivel + 1);
        }
    };
    llena(menus_, 0);
    Form_Load();
}

const std::vector<FrmMenus::Entrada>& FrmMenus::Menus() {
    Carga();
    return menus_;
}

// Matches top-level menus only. An unknown name throws kErrItemNotFound with the name in the
// message.
FrmMenus::Entrada& FrmMenus::Menu(const QString& nombre) {
    Carga();
    for (Entrada& m : menus_)
        if (EsIgual(m.Nombre, nombre)) return m;
    throw VbError(kErrItemNotFound, QStringLiteral("No existe el menú ") + nombre,
                  QStringLiteral("FrmMenus"));
}

FrmMenus::Entrada* FrmMenus::Busca(const QString& nombre, int indice) {
    Carga();
    return BuscaEn(menus_, nombre, indice);
}

// Throws InvalidArgumentError when no element 0 of the array exists. The copy keeps the last
// element's type, reply, check state and children; only index, caption and tag change. Elements
// 0,1,2 at positions 3,4,5 give index 3, inserted at position 6.
int FrmMenus::AgregaElemento(const QString& arreglo, const QString& caption, const QString& tag) {
    Carga();
    // The elements sit side by side in one menu, element 0 first.
    std::vector<Entrada>* lista = nullptr;
    std::function<void(std::vector<Entrada>&)> busca = [&](std::vector<Entrada>& v) {
        for (Entrada& e : v) {
            // There is no break, so a later element 0 in depth-first order overrides an earlier
            // one.
            if (EsIgual(e.Nombre, arreglo) && e.Indice == 0) lista = &v;
            busca(e.Entradas);
        }
    };
    busca(menus_);
    if (!lista) throw InvalidArgumentError(QStringLiteral("FrmMenus"));
    int ultimo = 0;
    std::size_t despues = 0;
    for (std::size_t i = 0; i < lista->size(); ++i)
        if (EsIgual((*lista)[i].Nombre, arreglo) && (*lista)[i].Indice >= ultimo) {
            ultimo = (*lista)[i].Indice;
            despues = i;
        }
    Entrada nuevo = (*lista)[despues];
    nuevo.Indice = ultimo + 1;
    nuevo.Caption = caption;
    nuevo.Tag = tag;
    lista->insert(lista->begin() + static_cast<std::ptrdiff_t>(despues) + 1, nuevo);
    return nuevo.Indice;
}

// An unknown name or index does nothing. MarcaYPalabra only ever sets Checked; nothing here clears
// it.
void FrmMenus::Click(const QString& nombre, int indice) {
    Entrada* e = Busca(nombre, indice);
    if (!e) return;
    switch (e->Tipo) {
        case TipoEntradaMenu::Palabra:
            PRespuesta = e->Respuesta;
            break;
        case TipoEntradaMenu::PalabraYOculta:
            PRespuesta = e->Respuesta;
            Salir();
            break;
        case TipoEntradaMenu::SoloOculta:
            Salir();
            break;
        case TipoEntradaMenu::MarcaYPalabra:
            e->Checked = true;
            PRespuesta = e->Respuesta;
            break;
        case TipoEntradaMenu::EtiquetaElemento:
            PRespuesta = e->Tag;
            break;
        case TipoEntradaMenu::TextoElementoYOculta:
            PRespuesta = e->Caption.trimmed();
            Salir();
            break;
        case TipoEntradaMenu::SinManejador:
        case TipoEntradaMenu::Separador:
        case TipoEntradaMenu::Submenu:
            break;
    }
}

void FrmMenus::Emergente(const QString& menu) {
    // Menu throws before anything pops up when the name is unknown. A dismissed popup leaves
    // PRespuesta as the caller left it.
    const std::optional<EleccionMenu> eleccion = qz::MenuEmergente(Solicitud(Menu(menu).Entradas));
    if (eleccion) Click(eleccion->Nombre, eleccion->Indice);
}

}  // namespace qz
