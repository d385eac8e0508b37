// corvina-cli: Corvina's bisulfite analysis without a window.

#include <iostream>

#include "cli/corvina_cli.h"

int main(int argc, char** argv)
{
    return RunCorvinaCli(argc, argv, std::cout, std::cerr);
}
