#pragma once
// The option of analyze and batch that sets the highest Expect a clone's alignment may have.

#include <CLI/CLI.hpp>

// Adds --max-evalue ZAHL to command, into *pdMaxEvalue (which must outlive the parse): a
// number above 0, with a point ("0.01", "1e-5").
void AddMaxEvalueOption(CLI::App* command, double* pdMaxEvalue);
