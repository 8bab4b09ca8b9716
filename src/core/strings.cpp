// The game's own texts live beside the functions that draw them.
