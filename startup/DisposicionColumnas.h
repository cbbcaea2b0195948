#pragma once
// Per-user list layouts: the width and position of a list column, read from
// TA_CONFIG_FORM. Widths are in twips, as they are stored.
#include <QString>

class QWidget;

namespace qz {

class ClsConexion;

// The stored width of a column of the form's list, in twips; the default when
// nothing readable is stored. A width wider than the list becomes a third of it.
// Both read on the connection given.
int ObtieneAnchoColumna(ClsConexion& cn, QWidget& formulario, const QString& control,
                        const QString& dataField, int anchoDefault);
// The stored position of a column; the default when nothing readable is stored.
int ObtienePosicionColumna(ClsConexion& cn, QWidget& formulario, const QString& control,
                           const QString& dataField, int posicionDefault);

// The width a stored width gives on a list `anchoControl` twips wide.
int AjustaAnchoColumna(int anchoGuardado, int anchoControl);
// A widget's width in twips (1440 to the logical inch).
int AnchoEnTwips(const QWidget& control);
// The type name under which a control's layout rows are stored: the property
// "TipoObjeto" when set; "ListView" for list and tree views; else the class name.
QString TipoObjeto(const QWidget& control);

}  // namespace qz
