# The uninstall of a fixture installation, end to end.
