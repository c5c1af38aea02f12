// The identity block of the system's programs: a key, then name and value pairs, each ended by a
// zero byte, closed by an empty name. TFileInfo finds it in the program file without running it.
// Compiled into every program of the system (quillet_mark_program), never into a library.
extern "C" {
extern const char QuilletProgramMark[];
[[gnu::used]] const char QuilletProgramMark[] = "QuilletVersionInfo\0CompanyName\0Morva\0\0";
}
