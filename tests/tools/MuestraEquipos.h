#pragma once
// What the pictures of the equipment form share: the equipment master started
// on one equipment of a fresh demo database (in a temporary folder kept while
// this lives) with real dialogs, and the form found once it is on screen.
#include <QApplication>
#include <QTemporaryDir>

#include "equipment/ArranqueEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/QtDialogService.h"
#include "platform/services/Dialogs.h"

class MuestraEquipos {
public:
    // The start's own code: 0 once the form is up.
    int Arranca(const QString& equipo) {
        qputenv("QZ_DATA_DIR", datos_.path().toUtf8());
        qz::SetDialogService(std::make_unique<qz::QtDialogService>());
        return programa_.Arranca(QStringLiteral("@Server=SQLITE; @DbName=DEMO; @Usuario=demo; @Password=; "
                                                "@ParametroAdicional=%1; @Caja=1;")
                                     .arg(equipo));
    }

    // The visible equipment form, or null while none is shown.
    static qz::frmMa_Equipos* Forma() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* forma = qobject_cast<qz::frmMa_Equipos*>(w);
            if (forma && forma->isVisible()) return forma;
        }
        return nullptr;
    }

private:
    QTemporaryDir datos_;
    qz::ArranquePrograma programa_{qz::FormularioEquipos()};
};
