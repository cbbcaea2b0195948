#pragma once
// The document query's eleven list pictures (16 x 16), drawn here: a
// coloured tile with a short mark, tagged in their fixed order "PR",
// "Anulado", "Aprobado", "FC", "NC", "ND", "OT", "Generico", "T3", "OC", "OCG".
namespace qz {

class ImageList;

void CargaImagenesConsulta(ImageList& imagenes);

}  // namespace qz
