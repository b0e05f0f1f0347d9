#pragma once
// The hourglass while a long step runs: shown for as long as the object lives, and the normal
// cursor back however the step ends (a failure included). Nested steps nest their cursors.

class TCursorEspera
{
  public:
    TCursorEspera();
    ~TCursorEspera();
    TCursorEspera(const TCursorEspera&) = delete;
    TCursorEspera& operator=(const TCursorEspera&) = delete;
};
