#pragma once
// The property bag through which a host form stores the settings of a control
// it carries: a key per property, a value left out when it equals the
// property's save default. A host builds its bag in code (its designed
// values) or keeps it in a group of an INI file (LeeIni, GrabaIni).
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace qz {

class BolsaPropiedades {
public:
    // The stored value, or `porDefecto` when the key is missing (an invalid
    // value when no default is given: it reads as "", 0 or False).
    QVariant ReadProperty(const QString& nombre, const QVariant& porDefecto = QVariant()) const;
    // Stores the value; with a default, a value equal to it is left out.
    void WriteProperty(const QString& nombre, const QVariant& valor, const QVariant& porDefecto = QVariant());
    bool Contiene(const QString& nombre) const { return valores_.contains(nombre); }
    const QVariantMap& Valores() const { return valores_; }

    // The bag kept in the group `grupo` of an INI file.
    void LeeIni(const QString& archivo, const QString& grupo);
    void GrabaIni(const QString& archivo, const QString& grupo) const;

private:
    QVariantMap valores_;
};

}  // namespace qz
