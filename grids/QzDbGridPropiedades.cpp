// The grid's settings in its host form's property bag.
#include "grids/QzDbGridPropiedades.h"

#include <QSettings>

#include "grids/QzDbGrid.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

// Returns the stored value when the key is present, whatever it holds; otherwise it returns
// `porDefecto` unchanged.
QVariant BolsaPropiedades::ReadProperty(const QString& nombre, const QVariant& porDefecto) const {
    return valores_.value(nombre, porDefecto);
}

// Without a valid default every value is stored. With one, a value equal to it removes the key.
// For example, writing Find 2 with default 2 drops "Find", and reading it back with default 2
// yields 2 again.
void BolsaPropiedades::WriteProperty(const QString& nombre, const QVariant& valor,
                                     const QVariant& porDefecto) {
    // A value is compared with its default as the host stores it: as text.
    if (porDefecto.isValid() && valor.toString() == porDefecto.toString())
        valores_.remove(nombre);
    else
        valores_.insert(nombre, valor);
}

// Replaces the whole bag with the group's direct keys. The map is cleared first, so keys absent
// from the file do not survive from an earlier read.
void BolsaPropiedades::LeeIni(const QString& archivo, const QString& grupo) {
    QSettings ini(archivo, QSettings::IniFormat);
    ini.beginGroup(grupo);
    valores_.clear();
    for (const QString& clave : ini.childKeys()) valores_.insert(clave, ini.value(clave));
}

// The group is removed before writing, so a key now left out because it equals its default does
// not keep a stale value in the file.
void BolsaPropiedades::GrabaIni(const QString& archivo, const QString& grupo) const {
    QSettings ini(archivo, QSettings::IniFormat);
    ini.remove(grupo);
    ini.beginGroup(grupo);
    for (auto it = valores_.cbegin(); it != valores_.cend(); ++it) ini.setValue(it.key(), it.value());
}

// Each setting is set to its starting value. Find and Order go through their setters wrapped in
// PasaPorAlto, so a setter that fails does not stop the rest.
void QzDbGrid::InitProperties() {
    modelo_.SetSQL(QString());
    modelo_.SetPrimaryKey(QStringLiteral("ID"));
    PasaPorAlto([&] { SetFind(2); });
    PasaPorAlto([&] { SetOrder(1); });
    alignCommandBar_ = 2;
    alignFilterBar_ = 1;
    modelo_.SetPagesize(4000);
    anchoColFijo_ = false;
    modelo_.SetCamposSel(QString());
    modelo_.SetCampos(QString());
    ordinalSel_.clear();
    columnas_ = false;
    ocultarOrdenar_ = false;
    modelo_.SetOrderBy(QString());
    modelo_.SetOrdenSent(0);
    modelo_.SetFormatDate(103);
    // Runs only after every value is set, so it sees the final settings.
    Distribuye();
}

// Reading and writing the bag run each property on its own: a property that
// fails is skipped and the next one is read.
void QzDbGrid::ReadProperties(const BolsaPropiedades& bag) {
    // Without a default, a missing key gives an invalid QVariant: toString gives "", toInt 0 and
    // toBool false.
    auto lee = [&](const char* clave, const QVariant& porDefecto = QVariant()) {
        return bag.ReadProperty(QLatin1String(clave), porDefecto);
    };
    PasaPorAlto([&] { modelo_.SetSQL(lee("SQL", QString()).toString()); });
    PasaPorAlto([&] { modelo_.SetPrimaryKey(lee("PrimaryKey", QStringLiteral("ID")).toString()); });
    PasaPorAlto([&] { SetFind(lee("Find", 2).toInt()); });
    PasaPorAlto([&] { SetOrder(lee("Order", 1).toInt()); });
    PasaPorAlto([&] { alignCommandBar_ = lee("AlignCommandBar", 2).toInt(); });
    PasaPorAlto([&] { alignFilterBar_ = lee("AlignFilterBar", 1).toInt(); });
    // PageSize is written with no default, so a saved bag always holds it; 5 applies only to bags
    // that lack the key.
    PasaPorAlto([&] { modelo_.SetPagesize(lee("PageSize", 5).toInt()); });
    PasaPorAlto([&] { anchoColFijo_ = lee("AnchoColFijo", true).toBool(); });
    PasaPorAlto([&] { modelo_.SetCamposSel(lee("CamposSel", QString()).toString()); });
    PasaPorAlto([&] { modelo_.SetCampos(lee("Campos", QString()).toString()); });
    PasaPorAlto([&] { ordinalSel_ = lee("OrdinalSel", QString()).toString(); });
    // No default: a missing "Columnas" reads as false.
    PasaPorAlto([&] { SetColumnas(lee("Columnas").toBool()); });
    // Saved with the others, so it is read back with them.
    PasaPorAlto([&] { SetOcultarOrdenar(lee("OcultarOrdenar", false).toBool()); });
    PasaPorAlto([&] { SetOrderBy(lee("OrderBy", QString()).toString()); });
    PasaPorAlto([&] { SetOrdenSent(lee("OrdenSent", 0).toInt()); });
    PasaPorAlto([&] { SetFormatDate(lee("FormatDate", 103).toInt()); });
    Distribuye();
}

void QzDbGrid::WriteProperties(BolsaPropiedades& bag) const {
    // Each write is wrapped on its own. Only Find, Order and the two alignments pass a default, so
    // the other keys are stored even when they hold their starting values.
    auto graba = [&](const char* clave, const QVariant& valor, const QVariant& porDefecto = QVariant()) {
        PasaPorAlto([&] { bag.WriteProperty(QLatin1String(clave), valor, porDefecto); });
    };
    graba("SQL", SQL());
    graba("PrimaryKey", PrimaryKey());
    graba("Find", Find(), 2);
    graba("Order", Order(), 1);
    // Cast to int so the stored value compares, as text, with the default "2".
    graba("AlignCommandBar", static_cast<int>(alignCommandBar_), 2);
    graba("AlignFilterBar", static_cast<int>(alignFilterBar_), 1);
    graba("PageSize", static_cast<int>(Pagesize()));
    graba("AnchoColFijo", anchoColFijo_);
    graba("CamposSel", CamposSel());
    graba("Campos", Campos());
    graba("OrdinalSel", ordinalSel_);
    graba("Columnas", columnas_);
    graba("OcultarOrdenar", ocultarOrdenar_);
    graba("OrderBy", OrderBy());
    graba("OrdenSent", OrdenSent());
    graba("FormatDate", FormatDate());
}

}  // namespace qz
