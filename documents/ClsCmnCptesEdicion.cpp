// The bindings of the in-cell edit boxes of the document grids (TextPropiedades).
#include <QLineEdit>
#include <QObject>
#include <QVariant>
#include <limits>
#include <span>

#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/data/VbError.h"
#include "platform/services/Textos.h"

namespace qz {

namespace {

// A column's binding: the field, the longest text (0: no limit) and the lookup.
struct Vinculo {
    int Col;
    const char* DataField;
    int MaxLength = 0;
    const char* Tag = "";
};

constexpr Vinculo kVinculosTareas[] = {
    {coltar::IdTarea, "IdTarea", 4, "v_ta_tareas"},
    {coltar::Descripcion, "Descripcion"},
    {coltar::Cantidad, "HorasEstimadas"},
    {coltar::Importe, "ValorHora"},
    {coltar::Total, "Total"},
};

constexpr Vinculo kVinculosArticulos[] = {
    {colart::IdArticulo, "IdArticulo", 35, "v_ma_articulos"},
    {colart::Descripcion, "Descripcion", 50},
    {colart::ListaPrecio, "IdListaPrecioArticulo", 4, "V_MA_PRECIOS"},
    {colart::Espesor, "Espesor"},
    {colart::Ancho, "Ancho"},
    {colart::Unidad, "IdUnidad", 4, "V_TA_UNIDAD"},
    {colart::Deposito, "IdDepositoArt", 4, "V_TA_DEPOSITO"},
    {colart::Cantidad, "Cantidad"},
    {colart::Coeficiente, "Largo"},
    {colart::UnidadEquiv, "IdUnidadEquiv", 4, "V_TA_UNIDAD"},
    {colart::CantidadEquiv, "CantidadEquiv"},
    {colart::PorcDto, "PorcDtoArticulo"},
    {colart::UnidadPrecio, "Ud_Pr", 4, "V_TA_UNIDAD"},
    {colart::ImporteUnidad, "Importe_Ud"},
    {colart::Importe, "ArtImporte"},
    {colart::Total, "Total"},
    {colart::Impuestos, "Impuestos"},
    {colart::ITC, "ITC"},
};

constexpr Vinculo kVinculosOtrosConceptos[] = {
    {coloc::Detalle, "OCDescripcion", 200, "MA_CUENTAS/SOLOIMPUTABLES"},
    {coloc::ImporteSinIva, "OCImporteSinIva"},
    {coloc::Importe, "OCImporte"},
};

// The table of a box by its name, trimmed, case ignored; empty for any other box.
std::span<const Vinculo> TablaDeLaCaja(const QString& nombre) {
    const QString n = nombre.trimmed();
    if (EsIgual(n, "TxtEdit")) return kVinculosTareas;
    for (const char* articulos : {"TxtEdit2", "TXTAUX1", "TXTAUX2", "TXTAUX3"})
        if (EsIgual(n, articulos)) return kVinculosArticulos;
    if (EsIgual(n, "TxtEdit3")) return kVinculosOtrosConceptos;
    return {};
}

// What using a property the object lacks raises.
VbError NoSuchPropertyError(const QString& caja) {
    return VbError(438, QStringLiteral("El objeto no admite esta propiedad o método"), caja);
}

bool TienePropiedad(const QObject& o, const char* nombre) {
    return o.metaObject()->indexOfProperty(nombre) >= 0 || o.dynamicPropertyNames().contains(nombre);
}

void Pone(QObject& caja, const char* nombre, const QVariant& valor) {
    if (!TienePropiedad(caja, nombre)) throw NoSuchPropertyError(caja.objectName());
    caja.setProperty(nombre, valor);
}

// MaxLength of a box that has it; a plain line edit takes Qt's own maxLength,
// whose 0 would refuse every character: no limit is its maximum.
void PoneLargo(QObject& caja, int largo) {
    if (TienePropiedad(caja, "MaxLength")) {
        caja.setProperty("MaxLength", largo);
    } else if (auto* linea = qobject_cast<QLineEdit*>(&caja)) {
        linea->setMaxLength(largo > 0 ? largo : 32767);
    } else {
        throw NoSuchPropertyError(caja.objectName());
    }
}

}  // namespace

void ClsCmnCptes::TextPropiedades(QObject& Texto, std::int32_t Columna) const {
    Pone(Texto, "DataField", QString());
    PoneLargo(Texto, 0);
    Pone(Texto, "Tag", QString());
    for (const Vinculo& v : TablaDeLaCaja(Texto.objectName())) {
        if (v.Col != Columna) continue;
        Pone(Texto, "DataField", QString::fromLatin1(v.DataField));
        if (v.MaxLength) PoneLargo(Texto, v.MaxLength);
        if (*v.Tag) Pone(Texto, "Tag", QString::fromLatin1(v.Tag));
        return;
    }
}

}  // namespace qz
