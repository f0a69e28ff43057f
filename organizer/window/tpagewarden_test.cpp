#include "tpagewarden.h"
#include <QTest>
int main() { return 0; }
