# The uninstaller's window, started as a user would, in each locale.
