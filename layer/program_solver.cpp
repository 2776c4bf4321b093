#include "program_solver.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace korvane::layer {

namespace {

bool SameShape(const ProgramSolver& t) {
    return t.version == ProgramSolverShape.version &&
           t.matrixSize == ProgramSolverShape.matrixSize &&
           t.controlSize == ProgramSolverShape.controlSize &&
           t.resultSize == ProgramSolverShape.resultSize && t.bound && t.solve;
}

// The table, or null with the reason in `why`.
const ProgramSolver* Open(std::string& why) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        why = "the program's own folder is unknown: " + error.message();
        return nullptr;
    }
    const std::filesystem::path folder = self.parent_path();
    const std::filesystem::path candidates[] = {
        folder / ProgramSolverFile, folder / ".." / "libexec" / "korvane" / ProgramSolverFile};
    why = std::string(ProgramSolverFile) + " is neither in " + folder.string() + " nor in " +
          (folder / ".." / "libexec" / "korvane").lexically_normal().string();
    for (const std::filesystem::path& file : candidates) {
        if (!std::filesystem::is_regular_file(file, error))
            continue;
        // Opened for good: the table and the code it points to stay for the process.
        void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* reason = ::dlerror();
            why = reason ? reason : file.string() + " cannot be opened";
            return nullptr;
        }
        using Entry = const ProgramSolver* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(module, ProgramSolverEntry));
        const ProgramSolver* table = entry ? entry() : nullptr;
        if (!table || !SameShape(*table)) {
            why = file.string() + " belongs to another build of the program";
            return nullptr;
        }
        return table;
    }
    return nullptr;
}

} // namespace

const ProgramSolver* LoadProgramSolver() {
    static const ProgramSolver* const table = [] {
        std::string why;
        const ProgramSolver* t = Open(why);
        if (!t)
            std::fprintf(stderr,
                         "korvane: the integer program's solver cannot be loaded (%s); best "
                         "layers are searched without it\n",
                         why.c_str());
        return t;
    }();
    return table;
}

} // namespace korvane::layer
