// Nothing here: stepping aside is the base screen's own (shell/screen.h).
