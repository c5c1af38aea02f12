// The identity block of the system's programs: a key, then name and value pairs, each ended by a
// zero byte, closed by an empty name. TFileInfo finds it in the program file without running it.
// Compiled into every program of the system (quillet_mark_program), never into a library.
//
// Nothing in a program reads the block, so an optimised link that drops what nothing reaches
// (--gc-sections) would drop it with the others: "used" keeps the compiler from dropping it,
// "retain" marks its section for the linker to keep, and quillet_mark_program makes the link
// require the symbol, so a program without its block does not link at all.
extern "C" {
extern const char QuilletProgramMark[];
[[gnu::used, gnu::retain]] const char QuilletProgramMark[] = "QuilletVersionInfo\0CompanyName\0Morva\0\0";
}
