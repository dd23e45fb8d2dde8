// Whole-table checks of the game XML vocabulary: the ware tables whose index is a
// product bit, the import maps of the docks' and special objects' classes, the named
// station types, the docked-ship classes, the group-leader subtypes and the factories'
// ware lists. The listings are typed in the form the game's tables are written in and
// parsed here; a mend is noted beside the entry it changes.
#include "editor/core/text_xml.h"
#include "editor/core/type_tables.h"
#include "editor/xml/universe_vocab.h"

#include "common/listing_text.h"
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zv {
namespace {

// Each entry is "bit t/s/textid": the product bit, then the class, subtype and text id written for
// that ware. ExpectWares needs exactly the bits 0 to N-1, here 0 to 40.
const char* const TradeProductsListing =
    "0 11/0/2013, 1 13/3/2253, 2 13/9/2553, 3 14/0/2173, 4 14/1/2183, 5 14/2/2193, 6 14/3/2273, 7 14/4/2283, "
    "8 14/5/2373, 9 14/6/2383, 10 14/7/2473, 11 14/8/2483, 12 14/9/2573, 13 14/10/2583, 14 15/2/5323, 15 16/0/2043, "
    "16 16/1/2053, 17 16/2/2063, 18 16/3/2073, 19 16/4/2083, 20 16/7/3893, 21 16/8/3913, 22 16/9/3923, "
    "23 16/10/3933, 24 16/12/2753, 25 16/13/2763, 26 16/14/2773, 27 16/16/2513, 28 16/17/2133, 29 16/18/2463, "
    "30 16/19/2413, 31 16/20/2213, 32 16/22/2423, 33 16/23/2263, 34 16/25/2163, 35 16/32/3993, 36 16/33/3903, "
    "37 16/39/3943, 38 16/40/3953, 39 16/41/3963, 40 16/44/4813";

// Entries are in bit order, not subtype order: bit 43 is 16/71 and sits between 16/55 and 16/56.
// The listing runs from bit 0 to bit 46.
const char* const ResearchProductsListing =
    "0 9/0/2713, 1 9/1/2723, 2 9/2/2733, 3 9/3/2743, 4 14/0/2173, 5 14/1/2183, 6 14/3/2273, 7 14/4/2283, "
    "8 14/6/2383, 9 14/7/2473, 10 14/8/2483, 11 15/2/5323, 12 16/0/2043, 13 16/1/2053, 14 16/2/2063, 15 16/3/2073, "
    "16 16/4/2083, 17 16/7/3893, 18 16/9/3923, 19 16/10/3933, 20 16/12/2753, 21 16/13/2763, 22 16/14/2773, "
    "23 16/16/2513, 24 16/17/2133, 25 16/18/2463, 26 16/19/2413, 27 16/20/2213, 28 16/22/2423, 29 16/23/2263, "
    "30 16/25/2163, 31 16/39/3943, 32 16/40/3953, 33 16/41/3963, 34 16/44/4813, 35 16/45/4823, 36 16/46/4833, "
    "37 16/49/4863, 38 16/51/5453, 39 16/52/5463, 40 16/53/5673, 41 16/54/5683, 42 16/55/5693, 43 16/71/5873, "
    "44 16/56/5713, 45 16/57/5723, 46 16/58/5733";

// This listing has 63 entries, bits 0 to 62, so every bit fits in the 64-bit product mask. The
// golden map sets all 64 bits; bit 63 has no entry here.
const char* const EquipDockProductsListing =
    "0 8/0/2613, 1 8/1/2623, 2 8/2/2633, 3 8/3/2643, 4 8/4/2653, 5 8/5/2663, 6 8/6/2673, 7 8/7/2683, 8 8/8/2693, "
    "9 8/9/4673, 10 8/10/4683, 11 8/11/4693, 12 8/12/4633, 13 8/16/4953, 14 8/17/4623, 15 8/18/4873, 16 8/19/4883, "
    "17 8/20/4893, 18 9/0/2713, 19 9/1/2723, 20 9/2/2733, 21 9/3/2743, 22 10/0/2813, 23 10/1/2823, 24 10/2/2833, "
    "25 10/3/2843, 26 10/4/2853, 27 16/7/3893, 28 16/8/3913, 29 16/9/3923, 30 16/10/3933, 31 16/12/2753, "
    "32 16/13/2763, 33 16/14/2773, 34 16/16/2513, 35 16/17/2133, 36 16/18/2463, 37 16/19/2413, 38 16/20/2213, "
    "39 16/22/2423, 40 16/23/2263, 41 16/25/2163, 42 16/32/3993, 43 16/33/3903, 44 16/34/3973, 45 16/35/3983, "
    "46 16/39/3943, 47 16/40/3953, 48 16/41/3963, 49 16/44/4813, 50 16/45/4823, 51 16/46/4833, 52 16/49/4863, "
    "53 16/50/4963, 54 16/51/5453, 55 16/52/5463, 56 16/53/5673, 57 16/54/5683, 58 16/55/5693, 59 16/71/5873, "
    "60 16/56/5713, 61 16/57/5723, 62 16/58/5733";

// The pirate base listing runs from bit 0 to bit 56. Its low bits hold classes 8 to 13 that the
// trade table lacks.
const char* const PirateBaseProductsListing =
    "0 8/12/4633, 1 9/0/2713, 2 9/1/2723, 3 9/2/2733, 4 9/3/2743, 5 10/0/2813, 6 10/1/2823, 7 10/2/2833, "
    "8 10/3/2843, 9 10/4/2853, 10 13/1/2153, 11 13/3/2253, 12 13/4/2343, 13 13/5/2353, 14 13/8/2543, 15 13/10/2563, "
    "16 14/0/2173, 17 14/1/2183, 18 14/2/2193, 19 14/3/2273, 20 14/4/2283, 21 14/6/2383, 22 14/7/2473, "
    "23 14/8/2483, 24 14/9/2573, 25 14/10/2583, 26 15/2/5323, 27 16/5/2393, 28 16/6/3883, 29 16/8/3913, "
    "30 16/9/3923, 31 16/10/3933, 32 16/12/2753, 33 16/13/2763, 34 16/16/2513, 35 16/17/2133, 36 16/18/2463, "
    "37 16/19/2413, 38 16/20/2213, 39 16/22/2423, 40 16/23/2263, 41 16/25/2163, 42 16/39/3943, 43 16/40/3953, "
    "44 16/41/3963, 45 16/45/4823, 46 16/46/4833, 47 16/49/4863, 48 16/51/5453, 49 16/52/5463, 50 16/53/5673, "
    "51 16/54/5683, 52 16/55/5693, 53 16/71/5873, 54 16/56/5713, 55 16/57/5723, 56 16/58/5733";

// There are only five race products, all of class 16, subtypes 26 to 30.
const char* const RaceProductsListing =
    "0 16/26/2103, 1 16/27/2203, 2 16/28/2303, 3 16/29/2403, 4 16/30/2503";

// Each entry is "subtype code": the station code a class 5 subtype imports as, where -1 means the
// subtype has no code. The lookup is checked for subtypes 0 to 16 and for -1 and 17 on either
// side.
const char* const ImportMapT5Listing =
    "0 0, 1 102, 2 152, 3 52, 4 203, 5 254, 6 1, 7 103, 8 153, 9 53, 10 204, 11 255, 12 -1, 13 261, 14 259, 15 -1, "
    "16 258";

// These are the class 20 subtypes, 0 to 43. The codes are 68 and up, the range the golden test
// treats as special objects without an owner.
const char* const ImportMapT20Listing =
    "0 93, 1 94, 2 101, 3 -1, 4 -1, 5 -1, 6 97, 7 98, 8 92, 9 86, 10 99, 11 -1, 12 87, 13 100, 14 88, 15 68, 16 -1, "
    "17 95, 18 96, 19 -1, 20 69, 21 70, 22 71, 23 72, 24 -1, 25 89, 26 90, 27 91, 28 -1, 29 -1, 30 73, 31 74, "
    "32 75, 33 76, 34 -1, 35 77, 36 78, 37 79, 38 80, 39 81, 40 82, 41 83, 42 84, 43 85";

// Per race: code, product t/s, then after p the primary pairs, after s the secondary ones.
const char* const FactoryListing[5] = {
    "5 16/0 p 11/0 14/0 15/0; 6 16/1 p 11/0 14/1 15/1; 7 16/2 p 11/0 14/1 15/0 15/1; 8 16/3 p 11/0 14/1 15/1; "
    "9 16/4 p 11/0 14/1 15/0 15/1 s 16/2 16/3; 10 9/0 p 11/0 14/1 15/0 s 16/2; 11 9/1 p 11/0 14/1 15/0 s 16/2; "
    "12 9/2 p 11/0 14/1 15/0 s 16/2; 13 9/3 p 11/0 14/1 15/0 s 16/2; 14 10/0 p 11/0 14/1 15/0 15/1 s 14/0 16/0; "
    "15 10/1 p 11/0 14/1 15/0 15/1 s 14/0 16/0; 16 10/2 p 11/0 14/1 15/0 15/1 s 14/0 16/0 16/2; "
    "17 10/3 p 11/0 14/1 15/0 15/1 s 14/0 16/0 16/2; 18 10/4 p 11/0 14/1 15/0 15/1 s 14/0 16/0; "
    "19 8/0 p 11/0 14/1 15/0 s 16/1; 20 8/1 p 11/0 14/1 15/0 s 16/1; 21 8/2 p 11/0 14/1 15/0 s 16/1; "
    "22 8/3 p 11/0 14/1 15/0 s 16/2; 23 8/4 p 11/0 14/1 15/0 s 16/2; 24 8/5 p 11/0 14/1 15/0 s 16/2; "
    "25 8/6 p 11/0 14/1 15/0 s 16/1; 26 8/7 p 11/0 14/1 15/0 s 16/1; 27 8/8 p 11/0 14/1 15/0 s 16/1; "
    "28 15/0 p 11/0; 29 15/1 p 11/0; 30 11/0 s 16/1; 31 13/0 p 11/0 s 13/3; 32 13/1 p 11/0 s 13/2 13/4; "
    "33 14/0 p 11/0 13/0; 34 14/1 p 11/0 13/0 13/1 s 14/3; 35 14/2 p 11/0 13/0 s 14/3; "
    "36 16/7 p 11/0 14/1 14/7 15/1 s 16/2 16/3; 37 16/8 p 11/0 14/1 15/0 s 14/0 16/0; "
    "38 16/9 p 11/0 14/1 15/0 s 14/0 16/0; 39 16/10 p 11/0 14/1 14/5 15/1 s 16/2 16/4; "
    "40 8/18 p 11/0 15/0 14/1 s 16/1; 41 8/19 p 11/0 15/0 14/1 s 16/1; 42 8/20 p 11/0 15/0 14/1 s 16/1; "
    "43 8/9 p 11/0 15/0 14/1 s 16/1; 44 8/10 p 11/0 15/0 14/1 s 16/1; 45 8/11 p 11/0 15/0 14/1 s 16/1; "
    "46 8/16 p 11/0 15/0 14/1; 47 8/17 p 11/0 15/0 14/1 s 16/1; 48 8/12 p 11/0 15/0 14/1 s 16/1; "
    "49 16/50 p 11/0 15/0 14/1 s 13/9; 50 16/44 p 11/0 15/1 14/1 14/7 s 16/4",
    "57 16/0 p 11/0 14/0 14/4 15/0; 58 16/1 p 11/0 14/4 15/1; 59 16/2 p 11/0 14/4 15/0 15/1; "
    "60 16/3 p 11/0 14/4 15/1; 61 16/4 p 11/0 14/4 15/0 15/1 s 16/2 16/3; 62 9/0 p 11/0 14/4 15/0 s 16/2; "
    "63 9/1 p 11/0 14/4 15/0 s 16/2; 64 9/2 p 11/0 14/4 15/0 s 16/2; 65 9/3 p 11/0 14/4 15/0 s 16/2; "
    "66 10/0 p 11/0 14/4 15/0 15/1 s 14/0 16/0; 67 10/1 p 11/0 14/4 15/0 15/1 s 14/0 16/0; "
    "68 10/2 p 11/0 14/4 15/0 15/1 s 14/0 16/0 16/2; 69 10/3 p 11/0 14/4 15/0 15/1 s 14/0 16/0 16/2; "
    "70 10/4 p 11/0 14/4 15/0 15/1 s 14/0 16/0; 71 8/0 p 11/0 14/4 15/0 s 16/1; 72 8/1 p 11/0 14/4 15/0 s 16/1; "
    "73 8/2 p 11/0 14/4 15/0 s 16/1; 74 8/3 p 11/0 14/4 15/0 s 16/2; 75 8/4 p 11/0 14/4 15/0 s 16/2; "
    "76 8/5 p 11/0 14/4 15/0 s 16/2; 77 8/6 p 11/0 14/4 15/0 s 16/1; 78 8/7 p 11/0 14/4 15/0 s 16/1; "
    "79 8/8 p 11/0 14/4 15/0 s 16/1; 80 15/0 p 11/0; 81 15/1 p 11/0; 82 11/0 s 16/1; 83 13/2 p 11/0 s 13/0; "
    "84 13/3 p 11/0 s 13/9 15/0; 85 14/3 p 11/0 13/2 s 13/0 14/8; 86 14/4 p 11/0 13/3 s 13/2 14/8; "
    "87 16/7 p 11/0 14/4 14/7 15/1 s 16/2 16/3; 88 16/8 p 11/0 14/4 15/0 s 14/0 16/0; "
    "89 16/9 p 11/0 14/4 15/0 s 14/0 16/0; 90 16/10 p 11/0 14/4 14/5 15/1 s 16/2 16/4; "
    "91 8/18 p 11/0 15/0 14/4 s 16/1; 92 8/19 p 11/0 15/0 14/4 s 16/1; 93 8/20 p 11/0 15/0 14/4 s 16/1; "
    "94 8/9 p 11/0 15/0 14/4 s 16/1; 95 8/10 p 11/0 15/0 14/4 s 16/1; 96 8/11 p 11/0 15/0 14/4 s 16/1; "
    "97 8/16 p 11/0 15/0 14/4; 98 8/17 p 11/0 15/0 14/4 s 16/1; 99 8/12 p 11/0 15/0 14/4 s 16/1; "
    "100 16/50 p 11/0 15/0 14/4 s 13/9",
    "106 16/0 p 11/0 14/0 14/6 15/0; 107 16/1 p 11/0 14/6 15/1; 108 16/2 p 11/0 14/6 15/0 15/1; "
    "109 16/3 p 11/0 14/6 15/1; 110 16/4 p 11/0 14/6 15/0 15/1 s 16/2 16/3; 111 9/0 p 11/0 14/6 15/0 s 16/2; "
    "112 9/1 p 11/0 14/6 15/0 s 16/2; 113 9/2 p 11/0 14/6 15/0 s 16/2; 114 9/3 p 11/0 14/6 15/0 s 16/2; "
    "115 10/0 p 11/0 14/6 15/0 15/1 s 14/0 16/0; 116 10/1 p 11/0 14/6 15/0 15/1 s 14/0 16/0; "
    "117 10/2 p 11/0 14/6 15/0 15/1 s 14/0 16/0 16/2; 118 10/3 p 11/0 14/6 15/0 15/1 s 14/0 16/0 16/2; "
    "119 10/4 p 11/0 14/6 15/0 15/1 s 14/0 16/0; 120 8/0 p 11/0 14/6 15/0 s 16/1; 121 8/1 p 11/0 14/6 15/0 s 16/1; "
    "122 8/2 p 11/0 14/6 15/0 s 16/1; 123 8/3 p 11/0 14/6 15/0 s 16/2; 124 8/4 p 11/0 14/6 15/0 s 16/2; "
    "125 8/5 p 11/0 14/6 15/0 s 16/2; 126 8/6 p 11/0 14/6 15/0 s 16/1; 127 8/7 p 11/0 14/6 15/0 s 16/1; "
    "128 8/8 p 11/0 14/6 15/0 s 16/1; 129 15/0 p 11/0; 130 15/1 p 11/0; 131 11/0 s 16/1; "
    "132 13/4 p 11/0 s 13/9 14/9 16/5; 133 13/5 p 11/0 s 13/9 14/8 14/9 16/5; "
    "134 14/5 p 11/0 13/4 s 14/8 14/9 16/5; 135 14/6 p 11/0 13/5 s 14/9 16/5; "
    "136 16/7 p 11/0 14/6 14/7 15/1 s 16/2 16/3; 137 16/8 p 11/0 14/6 15/0 s 14/0 16/0; "
    "138 16/9 p 11/0 14/6 15/0 s 14/0 16/0; 139 16/10 p 11/0 14/6 14/5 15/1 s 16/2 16/4; "
    "140 8/18 p 11/0 15/0 14/6 s 16/1; 141 8/19 p 11/0 15/0 14/6 s 16/1; 142 8/20 p 11/0 15/0 14/6 s 16/1; "
    "143 8/9 p 11/0 15/0 14/6 s 16/1; 144 8/10 p 11/0 15/0 14/6 s 16/1; 145 8/11 p 11/0 15/0 14/6 s 16/1; "
    "146 8/16 p 11/0 15/0 14/6; 147 8/17 p 11/0 15/0 14/6 s 16/1; 148 8/12 p 11/0 15/0 14/6 s 16/1; "
    "149 16/50 p 11/0 15/0 14/6 s 13/9; 150 16/44 p 11/0 15/1 14/6 14/7 s 16/4",
    "157 16/0 p 11/0 14/0 14/8 15/0; 158 16/1 p 11/0 14/8 15/1; 159 16/2 p 11/0 14/8 15/0 15/1; "
    "160 16/3 p 11/0 14/8 15/1; 161 16/4 p 11/0 14/8 15/0 15/1 s 16/2 16/3; 162 9/0 p 11/0 14/8 15/0 s 16/2; "
    "163 9/1 p 11/0 14/8 15/0 s 16/2; 164 9/2 p 11/0 14/8 15/0 s 16/2; 165 9/3 p 11/0 14/8 15/0 s 16/2; "
    "166 10/0 p 11/0 14/8 15/0 15/1 s 14/0 16/0; 167 10/1 p 11/0 14/8 15/0 15/1 s 14/0 16/0; "
    "168 10/2 p 11/0 14/8 15/0 15/1 s 14/0 16/0 16/2; 169 10/3 p 11/0 14/8 15/0 15/1 s 14/0 16/0 16/2; "
    "170 10/4 p 11/0 14/8 15/0 15/1 s 14/0 16/0; 171 8/0 p 11/0 14/8 15/0 s 16/1; 172 8/1 p 11/0 14/8 15/0 s 16/1; "
    "173 8/2 p 11/0 14/8 15/0 s 16/1; 174 8/3 p 11/0 14/8 15/0 s 16/2; 175 8/4 p 11/0 14/8 15/0 s 16/2; "
    "176 8/5 p 11/0 14/8 15/0 s 16/2; 177 8/6 p 11/0 14/8 15/0 s 16/1; 178 8/7 p 11/0 14/8 15/0 s 16/1; "
    "179 8/8 p 11/0 14/8 15/0 s 16/1; 180 15/0 p 11/0; 181 15/1 p 11/0; 182 11/0 s 16/1; "
    "183 13/6 p 11/0 s 13/3 13/9 14/9; 184 13/7 p 11/0 s 13/3 13/9 14/9; 185 14/7 p 11/0 13/7 s 13/3 14/6; "
    "186 14/8 p 11/0 13/6 s 14/3 14/9; 187 16/7 p 11/0 14/7 14/8 15/1 s 16/2 16/3; "
    "188 16/8 p 11/0 14/8 15/0 s 14/0 16/0; 189 16/9 p 11/0 14/8 15/0 s 14/0 16/0; "
    "190 16/10 p 11/0 14/5 14/8 15/1 s 16/2 16/4; 191 8/18 p 11/0 15/0 14/8 s 16/1; "
    "192 8/19 p 11/0 15/0 14/8 s 16/1; 193 8/20 p 11/0 15/0 14/8 s 16/1; 194 8/9 p 11/0 15/0 14/8 s 16/1; "
    "195 8/10 p 11/0 15/0 14/8 s 16/1; 196 8/11 p 11/0 15/0 14/8 s 16/1; 197 8/16 p 11/0 15/0 14/8; "
    "198 8/17 p 11/0 15/0 14/8 s 16/1; 199 8/12 p 11/0 15/0 14/8 s 16/1; 200 16/50 p 11/0 15/0 14/8 s 13/9; "
    "201 16/44 p 11/0 15/1 14/8 14/7 s 16/4",
    "207 16/0 p 11/0 14/0 14/9 15/0; 208 16/1 p 11/0 14/9 15/1; 209 16/2 p 11/0 14/9 15/0 15/1; "
    "210 16/3 p 11/0 14/9 15/1; 211 16/4 p 11/0 14/9 15/0 15/1 s 16/2 16/3; 212 9/0 p 11/0 14/9 15/0 s 16/2; "
    "213 9/1 p 11/0 14/9 15/0 s 16/2; 214 9/2 p 11/0 14/9 15/0 s 16/2; 215 9/3 p 11/0 14/9 15/0 s 16/2; "
    "216 10/0 p 11/0 14/9 15/0 15/1 s 14/0 16/0; 217 10/1 p 11/0 14/9 15/0 15/1 s 14/0 16/0; "
    "218 10/2 p 11/0 14/9 15/0 15/1 s 14/0 16/0 16/2; 219 10/3 p 11/0 14/9 15/0 15/1 s 14/0 16/0 16/2; "
    "220 10/4 p 11/0 14/9 15/0 15/1 s 14/0 16/0; 221 8/0 p 11/0 14/9 15/0 s 16/1; 222 8/1 p 11/0 14/9 15/0 s 16/1; "
    "223 8/2 p 11/0 14/9 15/0 s 16/1; 224 8/3 p 11/0 14/9 15/0 s 16/2; 225 8/4 p 11/0 14/9 15/0 s 16/2; "
    "226 8/5 p 11/0 14/9 15/0 s 16/2; 227 8/6 p 11/0 14/9 15/0 s 16/1; 228 8/7 p 11/0 14/9 15/0 s 16/1; "
    "229 8/8 p 11/0 14/9 15/0 s 16/1; 230 15/0 p 11/0; 231 15/1 p 11/0; 232 11/0 s 16/1; "
    "233 13/8 p 11/0 s 13/3 13/9; 234 13/9 p 11/0 s 15/0; 235 13/10 p 11/0 13/0 s 13/3 13/9; "
    "236 14/1 p 11/0 13/0 s 14/3; 237 14/9 p 11/0 13/8 s 13/10 14/3; 238 14/10 p 11/0 13/10 s 14/3; "
    "239 16/7 p 11/0 14/7 14/9 15/1 s 16/2 16/3; 240 16/8 p 11/0 14/9 15/0 s 14/0 16/0; "
    "241 16/9 p 11/0 14/9 15/0 s 14/0 16/0; 242 16/10 p 11/0 14/5 14/9 15/1 s 16/2 16/4; "
    "243 8/18 p 11/0 15/0 14/9 s 16/1; 244 8/19 p 11/0 15/0 14/9 s 16/1; 245 8/20 p 11/0 15/0 14/9 s 16/1; "
    "246 8/9 p 11/0 15/0 14/9 s 16/1; 247 8/10 p 11/0 15/0 14/9 s 16/1; 248 8/11 p 11/0 15/0 14/9 s 16/1; "
    "249 8/16 p 11/0 15/0 14/9; 250 8/17 p 11/0 15/0 14/9 s 16/1; 251 8/12 p 11/0 15/0 14/9 s 16/1; "
    "252 16/50 p 11/0 15/0 14/9 s 13/9",
};

// Pieces are trimmed and empty ones dropped, so the space after each comma or semicolon never
// yields an empty field.
std::vector<std::string> Split(const std::string& s, char sep)
{
    return test::SplitTrimmed(s, sep, /*keepEmpty=*/false);
}

// "index a/b/c" or "index value" entries separated by commas.
std::map<int, std::vector<int>> Entries(const char* listing)
{
    // Keys are the leading index and values are the numbers after the space, split at '/'. An
    // import map entry therefore holds a single value. A repeated index fails the test, and the
    // later value replaces the earlier one.
    std::map<int, std::vector<int>> out;
    for (const auto& entry : Split(listing, ',')) {
        const auto parts = Split(entry, ' ');
        std::vector<int> values;
        // at(1) throws if an entry has no value part, and stoi throws on anything that is not a
        // number. gtest reports either as a failure.
        for (const auto& v : Split(parts.at(1), '/'))
            values.push_back(std::stoi(v));
        EXPECT_EQ(out.count(std::stoi(parts[0])), 0u) << entry;
        out[std::stoi(parts[0])] = values;
    }
    return out;
}

template <size_t N>
void ExpectWares(const char* name, const std::array<TWareRec, N>& table, const char* listing)
{
    const auto entries = Entries(listing);
    // Given exactly N unique keys, the at() lookups below succeed only if the keys are exactly 0
    // to N-1.
    ASSERT_EQ(entries.size(), N) << name;
    for (size_t i = 0; i < N; ++i) {
        const auto& e = entries.at(static_cast<int>(i));
        // All three fields of every table entry are compared: class, subtype and text id.
        EXPECT_EQ(table[i].t, e[0]) << name << " entry " << i;
        EXPECT_EQ(table[i].s, e[1]) << name << " entry " << i;
        EXPECT_EQ(table[i].TextId, e[2]) << name << " entry " << i;
    }
}

TEST(VocabTables, WareTablesEveryEntry)
{
    ExpectWares("trade", TradeProducts, TradeProductsListing);
    ExpectWares("research", ResearchProducts, ResearchProductsListing);
    ExpectWares("equipment dock", EquipDockProducts, EquipDockProductsListing);
    ExpectWares("pirate base", PirateBaseProducts, PirateBaseProductsListing);
    ExpectWares("race", RaceProducts, RaceProductsListing);
}

template <size_t N>
void ExpectMap(const char* name, const std::array<int16_t, N>& map, const char* listing)
{
    const auto entries = Entries(listing);
    ASSERT_EQ(entries.size(), N) << name;
    // The loop runs from -1 to N so that both neighbours of the valid range, -1 and N, must give
    // -1.
    for (int s = -1; s <= static_cast<int>(N); ++s) {
        const int want = s >= 0 && s < static_cast<int>(N) ? entries.at(s)[0] : -1;
        EXPECT_EQ(ImportMapLookup(map, s), want) << name << " subtype " << s;
    }
}

TEST(VocabTables, ImportMapsOfDocksAndSpecialObjectsEverySubtype)
{
    ExpectMap("t 5", ImportMapT5, ImportMapT5Listing);
    ExpectMap("t 20", ImportMapT20, ImportMapT20Listing);
}

// The maps of factories and ships follow the type tables; the listed examples and the
// exceptions are checked, and every subtype of a factory has a code.
TEST(VocabTables, ImportMapsOfFactoriesAndShipsExamplesAndExceptions)
{
    // Subtype 148 goes to code 35. The golden round trip relies on this: type 236 is written with
    // that class and subtype and is read back as 35. Subtypes 179 to 183 are the ship factories
    // that test picks from. Subtype 242 and -1 have no code.
    const std::pair<int, int> t6[] = {{0, 3},     {1, 104},   {2, 155},   {3, 55},    {4, 205},   {5, 5},
                                      {6, 6},     {7, 7},     {8, 8},     {9, 9},     {148, 35},  {179, 4},
                                      {180, 105}, {181, 156}, {182, 56},  {183, 206}, {242, -1},  {-1, -1}};
    for (const auto& [s, code] : t6)
        EXPECT_EQ(ImportMapLookup(ImportMapT6(), s), code) << s;
    // Every class 6 subtype below 242 has a code whose table row carries class 6 and that same
    // subtype, so this map inverts the station table for class 6.
    for (int s = 0; s < 242; ++s) {
        const int code = ImportMapLookup(ImportMapT6(), s);
        ASSERT_GE(code, 0) << s;
        EXPECT_EQ(StationTypeTable[static_cast<size_t>(code)].GameClass, 6) << s;
        EXPECT_EQ(StationTypeTable[static_cast<size_t>(code)].GameSubtype, s) << s;
    }
    // Ship subtypes 52 and 68 have no code, and 114 lies past the map's end. Codes are not in
    // subtype order: 1 goes to 7 and 2 goes to 1.
    const std::pair<int, int> t7[] = {{0, 0},  {1, 7},   {2, 1},   {3, 2},   {29, 9},  {76, 3},  {80, 39},
                                      {84, 21}, {88, 12}, {92, 30}, {52, -1}, {68, -1}, {65, 65}, {100, 67},
                                      {107, 66}, {114, -1}, {-1, -1}};
    for (const auto& [s, code] : t7)
        EXPECT_EQ(ImportMapLookup(ImportMapT7(), s), code) << s;
}

TEST(VocabTables, NamedStationTypesEveryCodeAndReservedIds)
{
    // Only these five codes have a name id. The loop also covers -1 and StationTypeCount, just
    // outside the table, which must give 0.
    const std::map<int, int> named = {{2, 5061}, {260, 3761}, {54, 5071}, {154, 5081}, {262, 9100}};
    for (int code = -1; code <= StationTypeCount; ++code) {
        auto it = named.find(code);
        EXPECT_EQ(NamedStationTypeId(code), it == named.end() ? 0 : it->second) << code;
    }
    // Each named type's class and subtype as the universe writes them.
    const struct { int NameId, t, s, Code; } rows[] = {
        {5061, 5, 0, 2}, {3761, 5, 2, 260}, {5071, 5, 9, 54}, {5081, 5, 8, 154}, {9100, 6, 179, 262},
    };
    // NamedStationTypes must have exactly these five rows, each found by its name id with the
    // matching class, subtype and code.
    ASSERT_EQ(NamedStationTypes.size(), std::size(rows));
    for (const auto& r : rows) {
        bool found = false;
        for (const auto& n : NamedStationTypes)
            if (n.NameId == r.NameId) {
                found = true;
                EXPECT_EQ(n.GameClass, r.t) << r.NameId;
                EXPECT_EQ(n.GameSubtype, r.s) << r.NameId;
                EXPECT_EQ(n.Code, r.Code) << r.NameId;
            }
        EXPECT_TRUE(found) << r.NameId;
    }
    // The reserved ids are the five named ids plus 5571 and 5561. Their neighbours one above and
    // one below, 0 and 50000 are not reserved, so only exact ids match.
    for (int32_t n : {5571, 5561, 5061, 3761, 5071, 5081, 9100})
        EXPECT_TRUE(IsReservedNameId(n)) << n;
    for (int32_t n : {0, 5570, 5572, 5560, 5562, 5062, 3762, 9101, 9099, 50000})
        EXPECT_FALSE(IsReservedNameId(n)) << n;
}

TEST(VocabTables, DockedShipClassesEveryRace)
{
    // Each row holds the codes for Extra, TS, M3, M4 and M5, where -1 means no class. Races 0 and
    // 9 have none, and races 6 to 8 lack Extra and TS.
    const TDockedClasses rows[10] = {
        {-1, -1, -1, -1, -1}, {79, 1, 77, 5, 6},   {91, 30, 89, 90, 35}, {87, 86, 19, 20, 85},
        {95, 23, 26, 93, 28}, {83, 37, 40, 81, 82}, {-1, -1, 12, 13, 14}, {-1, -1, 71, 72, 73},
        {-1, -1, 61, 62, 63}, // mend: pirates write their own yard's ships as M3, M4, M5
        {-1, -1, -1, -1, -1},
    };
    // Owners outside 0 to 9, such as -1 and the codes 10 to 15, must get race 0's row with every
    // class -1.
    for (int race = -1; race <= 15; ++race) {
        const TDockedClasses& want = race >= 0 && race <= 9 ? rows[race] : rows[0];
        const TDockedClasses& got = DockedClassesOf(race);
        EXPECT_EQ(got.Extra, want.Extra) << race;
        EXPECT_EQ(got.TS, want.TS) << race;
        EXPECT_EQ(got.M3, want.M3) << race;
        EXPECT_EQ(got.M4, want.M4) << race;
        EXPECT_EQ(got.M5, want.M5) << race;
    }
}

TEST(VocabTables, GroupLeaderSubtypesEverySubtype)
{
    // Subtypes from -1 to 256 are checked, reaching one past each end of the byte range. The added
    // 10, 11 and 74 are the subtypes noted as opening groups in the mend.
    std::set<int> leaders = {0, 2, 3, 15, 17, 18, 22, 24, 25, 29, 31, 32, 36, 38, 39};
    leaders.insert({10, 11, 74}); // mend: the leaders 45, 46 and 50 of our own export open groups too
    for (int s = -1; s <= 256; ++s)
        EXPECT_EQ(IsGroupLeaderSubtype(s), leaders.count(s) == 1) << s;
}

TFactoryRec ParseFactory(const std::vector<std::string>& words, size_t& i)
{
    // Pairs not named in the listing stay as the default TWarePair in f.
    TFactoryRec f;
    auto pair = [](const std::string& w) {
        const auto ts = Split(w, '/');
        return TWarePair{static_cast<uint8_t>(std::stoi(ts.at(0))), static_cast<uint8_t>(std::stoi(ts.at(1)))};
    };
    // The word at i is the product. The pairs after it fill Primary until a "p" or "s" picks a
    // list and restarts that list at slot 0.
    f.Product = pair(words.at(i++));
    // Primary is the starting list, so an entry such as "30 11/0 s 16/1" has an empty primary
    // list.
    auto* list = &f.Primary;
    size_t n = 0;
    for (; i < words.size(); ++i) {
        if (words[i] == "p" || words[i] == "s") {
            list = words[i] == "p" ? &f.Primary : &f.Secondary;
            n = 0;
            continue;
        }
        // at() throws if a list is given more pairs than it has slots.
        list->at(n++) = pair(words[i]);
    }
    return f;
}

// Only class and subtype are compared; TWarePair has no other fields used here.
bool operator==(const TWarePair& a, const TWarePair& b) { return a.t == b.t && a.s == b.s; }

TEST(VocabTables, FactoryTableEveryStationType)
{
    std::map<int, TFactoryRec> listed;
    for (const char* race : FactoryListing)
        for (const auto& entry : Split(race, ';')) {
            const auto words = Split(entry, ' ');
            // Index 0 of each entry is the station code, so parsing starts at word 1.
            size_t i = 1;
            // A code listed under two races fails here, and the later listing replaces the earlier
            // one.
            EXPECT_EQ(listed.count(std::stoi(words.at(0))), 0u) << entry;
            listed[std::stoi(words[0])] = ParseFactory(words, i);
        }
    // The five races list codes 5–50, 57–100, 106–150, 157–201 and 207–252: 46, 44, 45, 45 and 46
    // entries.
    ASSERT_EQ(listed.size(), 46u + 44u + 45u + 45u + 46u);
    for (int code = -1; code <= StationTypeCount; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const TFactoryRec* got = FactoryEntry(code);
        // FactoryEntry returns null only outside 0 to 253. Codes in that range that are not
        // listed, such as 0–4, 51–56 and 253, must give an all-zero record.
        if (code < 0 || code > 253) {
            EXPECT_EQ(got, nullptr);
            continue;
        }
        ASSERT_NE(got, nullptr);
        auto it = listed.find(code);
        // A code that is not listed is compared against a default-constructed record, so its
        // product and all eight pairs must be zero.
        const TFactoryRec want = it == listed.end() ? TFactoryRec{} : it->second;
        EXPECT_TRUE(got->Product == want.Product);
        // Four slots are compared for each list, including the empty trailing slots, so an extra
        // pair in the table also fails.
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_TRUE(got->Primary[k] == want.Primary[k]) << "primary " << k;
            EXPECT_TRUE(got->Secondary[k] == want.Secondary[k]) << "secondary " << k;
        }
    }
}

} // namespace
} // namespace zv
