#pragma once
// What every tree a folder is chosen from does alike (the backup copy's destination, the import
// screens' selection), over the folders of modelo_pastas.h.

class ModeloPastas;
class QTreeView;

// `arvore` shows `pastas`. A folder that did not answer is asked again when it is opened again. A
// branch closed while it holds the highlighted folder takes the highlight itself, as file managers
// do: the folder the screen then uses is the one the user sees highlighted, never one the tree no
// longer shows.
void PrepararArvoreDePastas(QTreeView& arvore, ModeloPastas& pastas);
