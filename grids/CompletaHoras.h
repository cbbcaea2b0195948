#pragma once
// The hours-and-minutes boxes' typing help, shared by the field boxes and the
// in-cell editor.
namespace qz {

class CampoTexto;

// Two hour digits typed (any ":" aside) become hh:00 with the minutes selected
// for typing over; anything else stays as typed. Only digits: "1." on the way
// to decimal hours (separator ".") is left alone.
void CompletaHoras(CampoTexto& caja);

}  // namespace qz
