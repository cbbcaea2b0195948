#pragma once
// The hours-and-minutes boxes' typing help, shared by the field boxes and the
// in-cell editor.
namespace qz {

class CampoTexto;

// Two hour digits typed, alone or followed by ":" with no minute yet, become
// hh:00 with the minutes selected for typing over; anything else (minutes
// begun after one hour digit or none) stays as typed. Only digits: "1." on the way
// to decimal hours (separator ".") is left alone.
void CompletaHoras(CampoTexto& caja);

}  // namespace qz
