// Drawcore32 start-up: the exports of the shell are added with the start-up code.
