// The float maths in the programs is musl's (third_party/musl_math), the same as the web build's C
// library computes, for the game's own calls and for those inside the shared Box2D. Each input
// below is one where the desktop's C library (glibc) rounds the other way; the expected bits are
// what the WebAssembly build returns for it under node.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

// Called through a volatile pointer, so that the compiler cannot evaluate the call itself.
template <class F>
F Opaque(F f) {
    F volatile p = f;
    return p;
}

// A value as a hexadecimal float, so that a difference in the last bit shows.
std::string Hex(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

struct FloatCase {
    const char* name;
    float (*f)(float);
    float x, musl;
};

struct DoubleCase {
    const char* name;
    double (*f)(double);
    double x, musl;
};

TEST(FloatMaths, TheProgramsComputeMuslsBits) {
    const FloatCase floats[] = {
        {"sinf", ::sinf, 0x1.81a4e4p+2f, -0x1.04c59cp-2f},   // glibc: -0x1.04c59ep-2
        {"sinf", ::sinf, -0x1.b9d88p-2f, -0x1.ac4316p-2f},   // glibc: -0x1.ac4314p-2
        {"cosf", ::cosf, -0x1.0b427p+1f, -0x1.fa4986p-2f},   // glibc: -0x1.fa4984p-2
        {"cosf", ::cosf, 0x1.4664a4p+2f, 0x1.82f288p-2f},    // glibc: 0x1.82f28ap-2
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(Hex(Opaque(c.f)(c.x)), Hex(c.musl)) << c.name << "(" << Hex(c.x) << ")";

    float s = 0, co = 0;
    Opaque(::sincosf)(-0x1.b9d88p-2f, &s, &co);
    EXPECT_EQ(Hex(s), Hex(-0x1.ac4316p-2f)) << "sincosf";

    EXPECT_EQ(Hex(Opaque(::atan2f)(-0x1.f9a0fp+2f, 0x1.2eec18p+3f)), Hex(-0x1.64157cp-1f));  // glibc: …57ep-1
    EXPECT_EQ(Hex(Opaque(::atan2f)(0x1.029328p+1f, 0x1.4d9da4p+2f)), Hex(0x1.7a963ep-2f));   // glibc: …63cp-2

    // The double ones the game calls (the rotate action's reached test, the synthesised sounds).
    const DoubleCase doubles[] = {
        {"sin", ::sin, -0x1.d024f33b9d6aep+1, 0x1.dcf9ddaeb7e8ap-2},  // glibc: …e89p-2
        {"cos", ::cos, 0x1.a9c790619aed5p+2, 0x1.dd6c01bf19569p-1},   // glibc: …568p-1
        {"acos", ::acos, 0x1.7ae15bd00a6efp-2, 0x1.3118f3a490c7ep+0}, // glibc: …c7dp+0
    };
    for (const DoubleCase& c : doubles)
        EXPECT_EQ(Hex(Opaque(c.f)(c.x)), Hex(c.musl)) << c.name << "(" << Hex(c.x) << ")";
}

// b2Body::SetTransform is compiled into the shared Box2D and sets the rotation there (b2Rot::Set:
// the sine and cosine of the angle), so it shows which maths that library's calls reach.
TEST(FloatMaths, BoxTwoDInsideItsSharedLibraryComputesMuslsBits) {
    b2World world({0, -10});
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    body->SetTransform({0, 0}, -0x1.b9d88p-2f);
    EXPECT_EQ(Hex(body->GetTransform().q.s), Hex(-0x1.ac4316p-2f));  // glibc: -0x1.ac4314p-2
    EXPECT_EQ(Hex(body->GetTransform().q.c), Hex(0x1.d1126ap-1f));
}

// The functions whose results a C library may round either way. The exactly rounded ones (sqrt,
// floor, fmod, lround, ldexp …) are the same everywhere and may come from the system.
const std::set<std::string> kInexact = [] {
    std::set<std::string> names;
    for (const char* base : {"sin", "cos", "tan", "sincos", "asin", "acos", "atan", "atan2", "sinh", "cosh",
                             "tanh", "asinh", "acosh", "atanh", "exp", "exp2", "exp10", "expm1", "log", "log2",
                             "log10", "log1p", "pow", "cbrt", "hypot", "erf", "erfc", "tgamma", "lgamma"}) {
        names.insert(base);
        names.insert(std::string(base) + "f");
    }
    return names;
}();

// The dynamic symbols a program takes from the shared libraries (nm -D --undefined-only).
std::set<std::string> Imports(const std::string& program) {
    std::set<std::string> names;
    FILE* nm = popen(("nm -D --undefined-only " + program + " 2>/dev/null").c_str(), "r");
    if (!nm) return names;
    char line[512];
    while (std::fgets(line, sizeof line, nm)) {
        std::istringstream words(line);
        std::string kind, symbol;
        words >> kind >> symbol;
        names.insert(symbol.substr(0, symbol.find('@')));
    }
    pclose(nm);
    return names;
}

// A new call to, say, tanf would otherwise quietly take the system's and drift on the web: the
// function belongs in third_party/musl_math first.
TEST(FloatMaths, NoProgramTakesAnInexactFunctionFromTheSystem) {
    // The game, and this test program (read through its link: nm would read itself otherwise).
    for (const std::string& program :
         {std::string(GREMBLE_BINARY), std::filesystem::read_symlink("/proc/self/exe").string()}) {
        SCOPED_TRACE(program);
        const std::set<std::string> imports = Imports(program);
        ASSERT_FALSE(imports.empty()) << "nm could not read the program";
        for (const std::string& name : imports) EXPECT_FALSE(kInexact.count(name)) << name << " comes from the system";
    }
}

}  // namespace
