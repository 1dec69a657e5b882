#pragma once

#include <sstream>
#include <string>

#include "pedigree/csample.h"

/// A data set read from the texts of its three files, which messages call t.dat, t.map and t.ped.
struct TextDataSet {
    TextDataSet(const std::string& datText, const std::string& mapText,
                const std::string& pedText) {
        std::istringstream datStream(datText);
        std::istringstream mapStream(mapText);
        std::istringstream pedStream(pedText);
        dat.readDatfile(datStream, "t.dat");
        map.readMapfile(mapStream, "t.map", dat);
        sample.readPedfile(pedStream, "t.ped", dat, map);
    }

    CDatfile dat;
    CMap map;
    CSample sample{"test"};
};
