#pragma once
// An amplicon whose first and last CpG sit at its very ends, as in many bisulfite assays (the
// primers end on them), and the clones bisulfite leaves of it.

#include <random>
#include <string>
#include <vector>

struct EndCpGAmplicon {
    std::string reference;  // 233 letters, lower case: a CpG's c at 3 and at 232
    std::vector<int> cpgs;  // each CpG's c, 1-based, in order
    int nAfterT = 0;        // the c of a CpG with a t before it, in the middle
};

inline EndCpGAmplicon MakeEndCpGAmplicon()
{
    std::mt19937 random(20261213);
    EndCpGAmplicon amplicon;
    std::string& s = amplicon.reference;
    s = "gacg";
    bool bPlaced = false;
    while (s.size() < 231) {
        if (!bPlaced && s.size() >= 110) {
            s += "aatcgaa";
            bPlaced = true;
        }
        s += random() % 9 == 0 ? std::string("cg") : std::string(1, "acgt"[random() % 4]);
    }
    s.resize(231);
    s += "cg";
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == 'c' && s[i + 1] == 'g')
            amplicon.cpgs.push_back(static_cast<int>(i) + 1);
    amplicon.nAfterT = static_cast<int>(s.find("aatcgaa")) + 4;
    return amplicon;
}

// The strand as bisulfite leaves it: every c converted but that of a CpG whose status (one
// letter per CpG of the amplicon, in order) is 'M'. bBottom: the opposite strand, whose CpG's c
// lies opposite the g of the reference's.
inline std::string Bisulfite(const EndCpGAmplicon& amplicon, const std::string& statuses, bool bBottom)
{
    const int nLength = static_cast<int>(amplicon.reference.size());
    std::string strand = amplicon.reference;
    if (bBottom) {
        strand.assign(amplicon.reference.rbegin(), amplicon.reference.rend());
        for (char& c : strand)
            c = c == 'a' ? 't' : c == 't' ? 'a' : c == 'c' ? 'g' : 'c';
    }
    std::vector<bool> kept(strand.size(), false);
    for (std::size_t k = 0; k < amplicon.cpgs.size(); ++k)
        if (statuses[k] == 'M')
            kept[static_cast<std::size_t>(bBottom ? nLength - amplicon.cpgs[k] : amplicon.cpgs[k]) - 1] = true;
    for (std::size_t i = 0; i < strand.size(); ++i)
        if (strand[i] == 'c' && !kept[i])
            strand[i] = 't';
    return strand;
}
