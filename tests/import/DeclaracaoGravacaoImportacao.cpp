// The writer tests' seeds and file readers, shared with the import tests
// (the writer is linked with the import).
#include "../submission/DeclaracaoGravacaoTeste.cpp"
