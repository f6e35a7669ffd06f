// Writes the engine's fitted series as C++ to standard output (or to the file named): fits them
// all, with the engine compiled exactly as the library is, and prints every coefficient as a
// hexadecimal floating literal, which reads back bit for bit.
#include <cstdio>
#include <span>
#include <string>

#include "engine/fittables.h"

namespace {

template <std::size_t N, std::size_t K>
void writeTable(std::FILE* out, const char* name, std::span<const zervo::Chebyshev<N, K>> pieces)
{
    std::fprintf(out, "constinit const Chebyshev<%zu, %zu> %s[%zu] = {\n", N, K, name, pieces.size());
    for (const auto& piece : pieces) {
        std::fprintf(out, "    {%a, %a, {", piece.mid(), piece.halfWidthInv());
        const auto flat = piece.flat();
        for (std::size_t i = 0; i < flat.size(); ++i)
            std::fprintf(out, "%s%a", i ? ", " : "", flat[i]);
        std::fprintf(out, "}},\n");
    }
    std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv)
{
    zervo::FitTables t;
    zervo::addWaterFits(t);
    zervo::addAirFits(t);
    std::FILE* out = argc > 1 ? std::fopen(argv[1], "w") : stdout;
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by the engine's table maker when the engine is built; not to be edited.\n"
                      "#include \"engine/fittables.h\"\n\nnamespace zervo {\n\nnamespace {\n\n");
    writeTable(out, "kSatWater", t.satWater);
    writeTable(out, "kSatIce", t.satIce);
    writeTable(out, "kInverseWater", t.inverseWater);
    writeTable(out, "kInverseIce", t.inverseIce);
    writeTable(out, "kVirial", t.virial);
    writeTable(out, "kRoughVirial", t.roughVirial);
    writeTable(out, "kMeltingPoint", t.meltingPoint);
    writeTable(out, "kContext", t.context);
    std::fprintf(out, "constexpr FitTables kTables{kSatWater, kSatIce, kInverseWater, kInverseIce, kVirial, kRoughVirial,\n"
                      "                          kMeltingPoint, kContext};\n\n"
                      "}  // namespace\n\nconst FitTables* fitTables() { return &kTables; }\n\n}  // namespace zervo\n");
    const bool written = std::fflush(out) == 0 && !std::ferror(out);
    if (out != stdout && std::fclose(out) != 0)
        return 1;
    return written ? 0 : 1;
}
