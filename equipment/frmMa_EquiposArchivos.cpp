// The equipment form's photo bar (page 0) and related-files bar (page 1).
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PictureBox.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsImagen.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {
namespace {

// The desktop's normal window.
constexpr int kVentanaNormal = 1;

// Each bar handler builds its ErrorAnswer with this, so a failing step goes to ManejaError with 18
// and the handler's name as the routine.
ErrorReporter ReportaComo(const QString& rutina) {
    return [rutina](const VbError& e) { return gUtil().ManejaError(e, 18, rutina); };
}

}  // namespace

// Made on first use and kept for the form's life, so both bars share one dialog; each open sets
// the filter, title and options again before showing it.
ClsDialogo& frmMa_Equipos::Dialogo() {
    if (!dialogo_) dialogo_ = std::make_unique<ClsDialogo>();
    return *dialogo_;
}

// The converter is also made on first call and then reused. Any exception shows its description
// and clears the picture.
void frmMa_Equipos::AsignarFoto(const QString& Imagen) {
    try {
        if (!ConvImagen) ConvImagen = std::make_unique<ClsImagen>();
        Picture1->setPicture(ConvImagen->ArchivoAImagen(Imagen));
        Picture1->setToolTip(Imagen);
        Picture1->repaint();
    } catch (...) {
        MsgBox(AsVbError(std::current_exception()).Description, vbCritical,
               QStringLiteral("Aviso al operador!!!"));
        Picture1->Cls();
    }
}

// Button 1 picks an image file and shows it; button 2 clears the picture; any other position does
// nothing. Each step runs under pasos, which reports its own failure.
void frmMa_Equipos::Toolbar1_ButtonClick(int Index) {
    ErrorAnswer pasos(ReportaComo(QStringLiteral("Toolbar1_ButtonClick")));
    if (Index == 1) {
        pasos.Step([this] {
            ClsDialogo& d = Dialogo();
            d.FiltroArchivos = QStringLiteral("Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif");
            d.Titulo = QStringLiteral("Buscar Archivos");
            d.IndiceFiltro = 1;
            d.OpcionAbrir = true;
        });
        pasos.Step([this] { Dialogo().MostrarAbrir(); });
        pasos.Step([this] {
            // An empty name, the dialog left without a choice, keeps the picture on show.
            if (!Dialogo().NombreArchivo.isEmpty()) AsignarFoto(Dialogo().NombreArchivo);
        });
    } else if (Index == 2) {
        // The tool tip keeps the last file's path.
        pasos.Step([this] { Picture1->Cls(); });
    }
}

// Button 1 adds a file, 2 removes the selected one, 3 opens it; other positions do nothing.
void frmMa_Equipos::TbarDoc_ButtonClick(int Index) {
    ErrorAnswer pasos(ReportaComo(QStringLiteral("TbarDoc_ButtonClick")));
    switch (Index) {
        case 1:
            pasos.Step([this] {
                ClsDialogo& d = Dialogo();
                d.FiltroArchivos = QStringLiteral("Todos los archivos|*.*");
                d.Titulo = QStringLiteral("Buscar Archivos");
                d.IndiceFiltro = 1;
                d.OpcionAbrir = true;
            });
            pasos.Step([this] { Dialogo().MostrarAbrir(); });
            pasos.Step([this] {
                const ClsDialogo& d = Dialogo();
                // A cancel or an empty name adds nothing.
                if (d.Cancelado || d.NombreArchivo.isEmpty()) return;
                // An empty key, and the same icon as both image indexes.
                LvwArchivos->AddItem(QString(), d.NombreArchivo, kIconoArchivo, kIconoArchivo);
                LvwArchivos->MuestraPendientes();
                LvwArchivos->repaint();
            });
            break;
        case 2:
            pasos.Step([this] {
                const ListItem* item = LvwArchivos->SelectedItem();
                // Nothing happens without a selection or when the selected row's text is blank.
                if (item && !item->Text().trimmed().isEmpty()) LvwArchivos->RemoveItem(item->Index());
            });
            break;
        case 3:
            pasos.Step([this] {
                const ListItem* item = LvwArchivos->SelectedItem();
                // With no selection this throws, so the failure reaches pasos' report instead of
                // passing unseen.
                if (!item) throw ObjectNotSetError(QStringLiteral("frmMa_Equipos"));
                // The trimmed path is opened with the "open" verb in a normal window, owned by
                // this form's native window.
                gEstacion().EjecutarArchivo(static_cast<long>(effectiveWinId()), QStringLiteral("open"),
                                            item->Text().trimmed(), QString(), QString(), kVentanaNormal);
            });
            break;
        default:
            break;
    }
}

}  // namespace qz
