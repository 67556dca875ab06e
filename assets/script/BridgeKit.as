// A class the server loads with "runAS3`loadfile`BridgeKit.as".
class BridgeKit {
    public var level = 3;
    public function twice(n) {
        return n * 2;
    }
}
