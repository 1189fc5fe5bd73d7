// placeholder so the UI library has a source until the windows are written
