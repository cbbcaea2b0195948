#pragma once
// The equipment form's members that belong to its data sheet, its values grid
// and its user-field designer. Each does nothing for now (the values grid
// excepted); those parts take their place here as they are built.
#include "platform/data/Ado.h"

namespace qz {

class FlexGrid;

class ComplementosEquipo {
public:
    virtual ~ComplementosEquipo() = default;

    // The data sheet of page 7 and its stored query on page 8.
    virtual void CargaTabCuentas() {}
    virtual void CargaConfiguracion() {}
    // The user-defined values grid from the record set (ValoresPersonalizados.cpp).
    virtual void AsignarPersonalizados(FlexGrid& Grilla, ado::Recordset* Registro);
    // The designer's lists.
    virtual void CargaTiposDato() {}
    virtual void CargaListaTablas() {}
    virtual void CargaListaCampos() {}
};

}  // namespace qz
