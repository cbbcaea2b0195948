// The discharge of the inputs of a posted document's articles into a stock
// document of its own, run after the passes of the stock posting.
#include "documents/ClsCmnCptes.h"
#include "documents/PosteoStock.h"

namespace qz {

bool ClsCmnCptes::DescargaInsumos(PosteoStock& posteo, std::int16_t Pasada, std::int16_t Signo) {
    // No article has its inputs discharged yet.
    (void)posteo;
    (void)Pasada;
    (void)Signo;
    return true;
}

}  // namespace qz
