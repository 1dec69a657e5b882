/*
 * Seeds CRandom before runVuro, whose draft file names need it.
 */
#include "numeric/crandom.h"
#include "recode/vuro.h"

int main(int argc, char** argv) {
    CRandom::srand(0);
    runVuro(CArgs(argc, argv));
    return 0;
}
