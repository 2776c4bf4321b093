// The packing program's solver (COIN-OR CBC and CLP) lives in a module of its own,
// korvane-integer-program.so, opened the first time a search asks for a bound or a
// solve. Linked into the programs, COIN-OR's libraries (some 11,000 relocations) were
// loaded by every process that links the search, even to print a table of patterns.
//
// The module is built from the same headers in the same build: it is handed the matrix
// and the search's control as they are, and its table says which build of this header
// and of those types it was made from.
#pragma once

#include "instance.h"
#include "search_control.h"
#include "verdict.h"

#include <cstdint>
#include <vector>

namespace korvane::layer {

// At most one case covers each row's point: column k has values[e] in rows rows[e] for
// e in [start[k], start[k + 1]), and row r says at most rhs[r]. Each column is one case.
struct PackingMatrix {
    std::vector<Placed> columns;
    std::vector<int> start, rows;
    std::vector<double> values;
    std::vector<std::int64_t> rhs;
    int nrows = 0;
    std::int64_t entries = 0;
};

struct ProgramSolver {
    std::uint32_t version;
    std::uint32_t matrixSize, controlSize, resultSize;
    // The floor of the linear relaxation (see PackingProgram::Bound); -1 when stopped.
    std::int64_t (*bound)(const PackingMatrix&, SearchControl&, std::int64_t enough);
    // A layout of `target` cases, or the proof that none exists.
    SearchResult (*solve)(const PackingMatrix&, std::int64_t target, SearchControl&);
};

// Raised whenever the table or what it is handed changes shape or meaning.
inline constexpr std::uint32_t ProgramSolverVersion = 1;
inline constexpr ProgramSolver ProgramSolverShape{ProgramSolverVersion,
                                                  sizeof(PackingMatrix),
                                                  sizeof(SearchControl),
                                                  sizeof(SearchResult),
                                                  nullptr,
                                                  nullptr};

// The name of the module's one symbol: a function returning its table.
inline constexpr const char* ProgramSolverEntry = "korvane_program_solver";
inline constexpr const char* ProgramSolverFile = "korvane-integer-program.so";

// The module's table, opened once: beside the program, else in ../libexec/korvane. Null
// where it cannot be opened or was made from another build; the reason is written once
// to standard error and the searches go on without the integer program, proving less.
const ProgramSolver* LoadProgramSolver();

} // namespace korvane::layer
