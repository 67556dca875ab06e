// Statements the server runs with "runAS3`dofile`bridgecall.as": a trace line made with a host
// function of the interpreter's own registry.
trace("bridgecall " + (parseInt("42") + 1));
